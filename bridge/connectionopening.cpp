/*
 * Classifies a new connection's first bytes. Anything that does not start with "GET " is raw, and
 * a GET is held back until its head ends or grows too large. A complete head is scanned for an
 * Upgrade header naming websocket and for its Origin headers. originsAdmitted then checks the
 * collected origins against the build's hosts.
 */
#include "bridge/connectionopening.h"

#include "buildconfig.h"

namespace lorvane {

namespace {

constexpr QByteArrayView Method("GET ");
constexpr QByteArrayView HeadEnd("\r\n\r\n");

bool equalsIgnoringCase(const QByteArray &a, const char *b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool namesWebSocket(const QByteArray &upgrade)
{
    // The Upgrade value may list several protocols, so "h2c, WebSocket" also matches.
    for (const QByteArray &protocol : upgrade.split(',')) {
        if (equalsIgnoringCase(protocol.trimmed(), "websocket"))
            return true;
    }
    return false;
}

ConnectionOpening readHead(const QByteArray &head)
{
    ConnectionOpening opening;
    opening.kind = ConnectionOpening::Kind::BadRequest;
    // Splitting on LF leaves each line's CR on its end; the value's trimmed() removes it.
    const QList<QByteArray> lines = head.split('\n');
    // The request line is Qt's to check; only the header lines matter here.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with an empty name, is skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.first(colon);
        const QByteArray value = line.sliced(colon + 1).trimmed();
        if (equalsIgnoringCase(name, "upgrade") && namesWebSocket(value))
            opening.kind = ConnectionOpening::Kind::WebSocket;
        else if (equalsIgnoringCase(name, "origin"))
            opening.origins.append(value);
    }
    if (opening.kind == ConnectionOpening::Kind::WebSocket)
        opening.headBytes = head.size() + HeadEnd.size();
    else
        opening.origins.clear();
    return opening;
}

}

ConnectionOpening readOpening(const QByteArray &bytes)
{
    if (!bytes.startsWith(Method)) {
        // Fewer than four bytes that match the start of "GET " stay Undecided, as does no data at
        // all: "GE" waits, while "GEX" is raw at once.
        if (Method.startsWith(bytes))
            return {};
        return {ConnectionOpening::Kind::Raw, {}, 0};
    }

    const qsizetype end = bytes.indexOf(HeadEnd);
    // Only the head's bytes within the limit are looked at, so that more bytes
    // cannot turn a head found too large into a bad one.
    const qsizetype headSeen = end < 0 ? bytes.size() : end;
    // The U+0000 check runs before the size check, and only on bytes within the limit.
    if (bytes.first(qMin(headSeen, MaxOpeningBytes)).contains('\0'))
        return {ConnectionOpening::Kind::BadRequest, {}, 0};
    // A head that ends with its blank line filling exactly MaxOpeningBytes bytes is accepted; one
    // byte more makes it TooLarge.
    if ((end < 0 ? bytes.size() : end + HeadEnd.size()) > MaxOpeningBytes)
        return {ConnectionOpening::Kind::TooLarge, {}, 0};
    if (end < 0)
        return {ConnectionOpening::Kind::Head, {}, 0};
    return readHead(bytes.first(end));
}

bool originsAdmitted(const QList<QByteArray> &origins)
{
    if (origins.isEmpty())
        return true;
    // Several Origin headers are refused even if one of them would match.
    if (origins.size() > 1)
        return false;
    for (const char *host : {build::PortalHost, build::PartnerHost, build::ResourceHost}) {
        // The origin must equal a scheme and host exactly, with no path: three hosts times two
        // schemes give six comparisons.
        for (const char *scheme : {"http://", "https://"}) {
            // Host names compare without case; browsers send them in lower case.
            if (equalsIgnoringCase(origins.first(), QByteArray(scheme) + host))
                return true;
        }
    }
    return false;
}

}
