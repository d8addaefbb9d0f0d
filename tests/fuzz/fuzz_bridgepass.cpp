// Feeds arbitrary requests through the bridge's passes and checks what any
// outcome must hold: the raw pass over the bytes, and the same bytes as the two
// kinds of WebSocket message (binary: their command view; text: read as UTF-8).
// Input: one byte choosing the role (low bit) and the connection count (the
// rest), then the request, at most what one pass takes.
#include "bridge/bridgepass.h"
#include "bridge/requestviews.h"
#include "game/tipstate.h"

#include <cstdint>
#include <cstdlib>

using lorvane::BridgeOutcome;
using lorvane::BridgeRole;

namespace {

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

// An echo holds at most two bytes per UTF-16 unit of the command after its
// 8-byte prefix.
void check(BridgeRole role, const BridgeOutcome &outcome, qsizetype commandUnits)
{
    switch (outcome.action) {
    case BridgeOutcome::Action::Reply:
        require(!outcome.reply.isEmpty() && outcome.reply.size() <= 8 + 2 * commandUnits);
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
}

void checkMessage(BridgeRole role, const QString &command, qsizetype connections)
{
    const BridgeOutcome outcome = lorvane::messagePass(role, command, connections);
    require(outcome.action != BridgeOutcome::Action::ReplyAndClose);
    check(role, outcome, command.size());
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const BridgeRole role = (data[0] & 1) ? BridgeRole::Game : BridgeRole::Launcher;
    const qsizetype connections = data[0] >> 1;
    const QByteArray request(reinterpret_cast<const char *>(data + 1),
                             std::min<qsizetype>(qsizetype(size - 1), lorvane::MaxPassBytes));

    check(role, lorvane::bridgePass(role, request, connections), request.size() / 2);
    checkMessage(role, lorvane::commandView(request), connections);
    checkMessage(role, QString::fromUtf8(request), connections);
    return 0;
}
