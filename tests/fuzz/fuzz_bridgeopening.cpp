// Feeds arbitrary first bytes of a connection through the reading of its
// opening, the origin decision and the check of the client frames that follow
// a WebSocket's head, and checks what any result must hold. Input: the bytes.
#include "bridge/clientframecheck.h"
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

// The frames pass up to the second header byte of the first unmasked one, the
// same whether they come in one piece or in two.
void checkFrames(const QByteArray &frames)
{
    lorvane::ClientFrameCheck whole;
    const qsizetype admitted = whole.admit(frames);
    if (whole.unmaskedFrameSeen())
        require(admitted < frames.size() && !(quint8(frames.at(admitted)) & 0x80));
    else
        require(admitted == frames.size());

    lorvane::ClientFrameCheck split;
    const qsizetype cut = frames.size() / 3;
    const qsizetype first = split.admit(frames.first(cut));
    require(first + split.admit(frames.sliced(cut)) == admitted);
    require(split.unmaskedFrameSeen() == whole.unmaskedFrameSeen());
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ConnectionOpening opening = lorvane::readOpening(bytes);

    // A raw request never starts with "GET "; everything that does is HTTP.
    const bool http = bytes.startsWith("GET ");
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    const qsizetype max = lorvane::MaxOpeningBytes;
    switch (opening.kind) {
    case Kind::Undecided:
        require(bytes.size() < 4 && QByteArray("GET ").startsWith(bytes));
        break;
    case Kind::Head:
        require(http && end < 0 && !bytes.contains('\0') && bytes.size() <= max);
        break;
    case Kind::WebSocket:
        require(http && end >= 0 && end + 4 <= max && !bytes.first(end).contains('\0')
                && opening.headBytes == end + 4);
        break;
    case Kind::BadRequest:
        require(http && (bytes.first(qMin(end < 0 ? bytes.size() : end, max)).contains('\0') || end >= 0));
        break;
    case Kind::TooLarge:
        require(http && (end < 0 ? bytes.size() : end + 4) > max);
        break;
    case Kind::Raw:
        require(!http && !QByteArray("GET ").startsWith(bytes));
        break;
    }
    require(opening.kind == Kind::WebSocket || (opening.origins.isEmpty() && opening.headBytes == 0));

    // The listener reads again as bytes arrive: a decided start decides the whole.
    const ConnectionOpening start = lorvane::readOpening(bytes.first(bytes.size() / 2));
    require(start.kind == Kind::Undecided || start.kind == Kind::Head || start == opening);
    require(start.kind != Kind::Head || opening.kind != Kind::Raw);

    if (lorvane::originsAdmitted(opening.origins))
        require(opening.origins.isEmpty() || (opening.origins.size() == 1 && isOperatorOrigin(opening.origins.first())));

    // Arbitrary streams as well, not only those behind a well-formed head.
    checkFrames(opening.kind == Kind::WebSocket ? bytes.sliced(opening.headBytes) : bytes);
    return 0;
}
