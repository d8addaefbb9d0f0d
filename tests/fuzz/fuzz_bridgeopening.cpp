// Feeds arbitrary first bytes of a connection through the reading of its
// opening and the origin decision, and checks what any result must hold. Input:
// the bytes.
#include "bridge/connectionopening.h"
#include "buildconfig.h"

#include <cstdint>
#include <cstdlib>

using lorvane::ConnectionOpening;
using Kind = ConnectionOpening::Kind;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isOperatorOrigin(const QByteArray &origin)
{
    for (const char *host : {lorvane::build::PortalHost, lorvane::build::PartnerHost, lorvane::build::ResourceHost}) {
        const QByteArray lower = QByteArray(host).toLower();
        if (origin.toLower() == "http://" + lower || origin.toLower() == "https://" + lower)
            return true;
    }
    return false;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ConnectionOpening opening = lorvane::readOpening(bytes);

    const qsizetype end = bytes.indexOf("\r\n\r\n");
    switch (opening.kind) {
    case Kind::Undecided:
        require(QByteArray("GET ").startsWith(bytes.left(4)) && end < 0 && !bytes.contains('\0')
                && bytes.size() < lorvane::MaxOpeningBytes);
        break;
    case Kind::WebSocket:
        require(bytes.startsWith("GET ") && end >= 0 && end + 4 <= lorvane::MaxOpeningBytes
                && !bytes.first(end).contains('\0'));
        break;
    case Kind::Raw:
        require(opening.origins.isEmpty());
        break;
    }

    // The listener reads again as bytes arrive: a decided start decides the whole.
    const ConnectionOpening start = lorvane::readOpening(bytes.first(bytes.size() / 2));
    require(start.kind == Kind::Undecided || start == opening);

    if (lorvane::originsAdmitted(opening.origins))
        require(opening.origins.isEmpty() || (opening.origins.size() == 1 && isOperatorOrigin(opening.origins.first())));
    return 0;
}
