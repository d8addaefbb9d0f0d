// Feeds arbitrary first bytes of a connection through the reading of its
// opening, the origin decision (held to origins of known verdict) and the
// check of the client frames that follow a WebSocket's head, and checks what
// any result must hold. Input: the bytes.
#include "bridge/clientframecheck.h"
#include "bridge/connectionopening.h"
#include "buildconfig.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

using lorvane::ConnectionOpening;
using Kind = ConnectionOpening::Kind;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Origins with the verdict each must get, written out for the build's default
// hosts; an admitted origin found by fuzzing must be one of these, in any case.
struct KnownOrigin
{
    const char *origin;
    bool admitted;
};

constexpr KnownOrigin KnownOrigins[] = {
    {"http://127.0.0.1:8765", true},
    {"https://127.0.0.1:8765", true},
    {"http://127.0.0.2:8765", true},
    {"https://127.0.0.2:8765", true},
    {"http://127.0.0.3:8765", true},
    {"https://127.0.0.3:8765", true},
    {"HTTP://127.0.0.1:8765", true},
    {"null", false},
    {"", false},
    {"http://127.0.0.1", false},
    {"http://127.0.0.1:80", false},
    {"http://127.0.0.1:8765/", false},
    {"http://127.0.0.1:876", false},
    {"http://127.0.0.1:87650", false},
    {"http://127.0.0.4:8765", false},
    {"http://localhost:8765", false},
    {"ws://127.0.0.1:8765", false},
    {"http://127.0.0.1:8765.example.com", false},
    {"http://evil.example.com", false},
    {"http//127.0.0.1:8765", false},
};

static_assert(std::string_view(lorvane::build::PortalHost) == "127.0.0.1:8765"
                  && std::string_view(lorvane::build::PartnerHost) == "127.0.0.2:8765"
                  && std::string_view(lorvane::build::ResourceHost) == "127.0.0.3:8765",
              "the known origins are those of the default hosts");

bool knownAdmitted(const QByteArray &origin)
{
    for (const KnownOrigin &known : KnownOrigins) {
        if (known.admitted && origin.toLower() == QByteArray(known.origin).toLower())
            return true;
    }
    return false;
}

// Up to three known origins picked by the input's first bytes, as Origin
// headers of a handshake: their verdict is known, and the head must hand them
// over as they were sent.
void checkKnownOrigins(const QByteArray &bytes)
{
    QList<QByteArray> picked;
    bool admitted = true;
    const qsizetype count = bytes.isEmpty() ? 0 : quint8(bytes.at(0)) % 4;
    for (qsizetype i = 1; i <= count && i < bytes.size(); ++i) {
        const KnownOrigin &known = KnownOrigins[quint8(bytes.at(i)) % std::size(KnownOrigins)];
        picked.append(known.origin);
        admitted = picked.size() == 1 && known.admitted;
    }
    QByteArray head = "GET / HTTP/1.1\r\nHost: 127.0.0.1:10803\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n";
    for (const QByteArray &origin : std::as_const(picked))
        head += "Origin: " + origin + "\r\n";
    head += "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
    const ConnectionOpening opening = lorvane::readOpening(head);
    require(opening.kind == Kind::WebSocket && opening.origins == picked);
    require(lorvane::originsAdmitted(opening.origins) == admitted);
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
        require(opening.origins.isEmpty() || (opening.origins.size() == 1 && knownAdmitted(opening.origins.first())));
    checkKnownOrigins(bytes);

    // Arbitrary streams as well, not only those behind a well-formed head.
    checkFrames(opening.kind == Kind::WebSocket ? bytes.sliced(opening.headBytes) : bytes);
    return 0;
}
