#pragma once
#include <QByteArray>
#include <QList>

namespace lorvane {

// What the first bytes of a bridge connection show it to be.
struct ConnectionOpening
{
    enum class Kind {
        Undecided,  // the start of an HTTP GET whose head has not ended yet
        Raw,        // the raw protocol
        WebSocket,  // an HTTP GET asking to upgrade to a WebSocket
    };

    Kind kind = Kind::Undecided;
    // The value of every Origin header of a WebSocket opening, in order.
    QList<QByteArray> origins;

    friend bool operator==(const ConnectionOpening &, const ConnectionOpening &) = default;
};

// A head still unfinished at this size is no handshake a browser sends.
inline constexpr qsizetype MaxOpeningBytes = 16 * 1024;

// Reads the bytes received so far on a new connection. Only a GET request whose
// head ends (CR LF CR LF) within MaxOpeningBytes, holds no U+0000 byte and has an
// Upgrade header naming "websocket" opens a WebSocket; the handshake's other
// rules are Qt WebSockets'. Once decided, more bytes never change the kind.
ConnectionOpening readOpening(const QByteArray &bytes);

// Whether a WebSocket with these Origin headers may connect: none at all (a
// local program, as on the raw port), or exactly one naming a page of the
// build's portal, partner or resource host over http or https with the host's
// port as built. "null" and every other site are refused.
bool originsAdmitted(const QList<QByteArray> &origins);

}
