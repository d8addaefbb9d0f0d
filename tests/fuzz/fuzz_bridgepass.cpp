// Feeds arbitrary requests through one bridge pass and checks what any outcome
// must hold. Input: one byte choosing the role (low bit) and the connection
// count (the rest), then the request, at most what one pass takes.
#include "bridge/bridgepass.h"
#include "game/tipstate.h"

#include <cstdint>
#include <cstdlib>

using lorvane::BridgeOutcome;
using lorvane::BridgeRole;

namespace {

constexpr qsizetype MaxPassBytes = 64 * 1024;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Schemes compare in ASCII only: no other letter may pass for one of them.
bool isWebAddress(const QString &address)
{
    const QByteArray head = address.left(8).toLatin1().toLower();
    return address.isEmpty() || head.startsWith("http://") || head.startsWith("https://");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const BridgeRole role = (data[0] & 1) ? BridgeRole::Game : BridgeRole::Launcher;
    const qsizetype connections = data[0] >> 1;
    const QByteArray request(reinterpret_cast<const char *>(data + 1),
                             std::min<qsizetype>(qsizetype(size - 1), MaxPassBytes));

    const BridgeOutcome outcome = lorvane::bridgePass(role, request, connections);
    switch (outcome.action) {
    case BridgeOutcome::Action::Reply:
        // An echo holds at most two bytes per UTF-16 unit after its 8-byte prefix.
        require(!outcome.reply.isEmpty() && outcome.reply.size() <= 8 + request.size());
        break;
    case BridgeOutcome::Action::ReplyAndClose:
        require(outcome.reply.size() == 112);
        break;
    case BridgeOutcome::Action::Navigate:
        require(role == BridgeRole::Launcher && isWebAddress(outcome.address));
        break;
    case BridgeOutcome::Action::Refuse:
        require(role == BridgeRole::Launcher && !isWebAddress(outcome.address));
        break;
    case BridgeOutcome::Action::ShowTip:
        require(role == BridgeRole::Game && outcome.tip.show && outcome.tip.title && outcome.tip.text);
        break;
    case BridgeOutcome::Action::Fail:
        require(!outcome.message.isEmpty() && !outcome.tip.show);
        break;
    }

    lorvane::TipState state;
    state.apply(outcome.tip);
    require(state.trayTitle().size() <= lorvane::TipState::TrayTitleLimit);
    require(state.trayText().size() <= lorvane::TipState::TrayTextLimit);
    return 0;
}
