#pragma once
#include <QByteArray>
#include <QList>

namespace lorvane {

// What the first bytes of a bridge connection show it to be. A raw request is
// UTF-16LE text and never starts with the bytes "GET ", so a connection that
// does is an HTTP request for good.
struct ConnectionOpening
{
    enum class Kind {
        Undecided,   // a start of "GET " and nothing more yet
        Head,        // an HTTP GET whose head has not ended yet
        Raw,         // the raw protocol
        WebSocket,   // an HTTP GET asking to upgrade to a WebSocket
        BadRequest,  // an HTTP GET that is no WebSocket handshake
        TooLarge,    // an HTTP GET whose head does not end within MaxOpeningBytes
    };

    Kind kind = Kind::Undecided;
    // The value of every Origin header of a WebSocket opening, in order.
    QList<QByteArray> origins;
    // A WebSocket opening's head up to and including its blank line; what
    // follows are frames.
    qsizetype headBytes = 0;

    friend bool operator==(const ConnectionOpening &, const ConnectionOpening &) = default;
};

// The longest head a handshake may have: no header line of it can then pass Qt
// WebSockets' own limit on a line.
inline constexpr qsizetype MaxOpeningBytes = 8 * 1024;

// Reads the bytes received so far on a new connection. Only a GET request whose
// head ends (CR LF CR LF) within MaxOpeningBytes, holds no U+0000 byte and has an
// Upgrade header naming "websocket" opens a WebSocket; the handshake's other
// rules are Qt WebSockets'. Once decided, more bytes never change the decision.
ConnectionOpening readOpening(const QByteArray &bytes);

// Whether a WebSocket with these Origin headers may connect: none at all (a
// local program, as on the raw port), or exactly one naming a page of the
// build's portal, partner or resource host over http or https with the host's
// port as built. "null" and every other site are refused.
bool originsAdmitted(const QList<QByteArray> &origins);

}
