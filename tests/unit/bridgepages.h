#pragma once
// Pages as the bridge listener's tests play them: a raw TCP page and a WebSocket
// page, each collecting what it is sent.
#include "buildconfig.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <poll.h>

// A browser's handshake with extra header lines (each ending in CR LF).
inline QByteArray browserHandshake(const QByteArray &extraLines = {})
{
    return "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
        + extraLines + "\r\n";
}

// A client's frame (0x81: a whole text message); a masked one has a zero key,
// which leaves the payload as it is.
inline QByteArray clientFrame(const QByteArray &payload, bool masked = true, quint8 first = 0x81)
{
    const char maskBit = masked ? char(0x80) : char(0);
    QByteArray frame(1, char(first));
    if (payload.size() < 126) {
        frame += char(maskBit | char(payload.size()));
    } else {
        frame += char(maskBit | 126);
        frame += char(payload.size() >> 8);
        frame += char(payload.size() & 0xFF);
    }
    return frame + (masked ? QByteArray(4, '\0') : QByteArray()) + payload;
}

// A frame from the listener, as a page reads it.
struct ServerFrame
{
    quint8 opcode;
    QByteArray payload;
};

// The server's unmasked frames after its handshake response.
inline QList<ServerFrame> serverFrames(const QByteArray &received)
{
    QList<ServerFrame> frames;
    qsizetype at = received.indexOf("\r\n\r\n");
    if (at < 0)
        return frames;
    at += 4;
    while (at + 2 <= received.size()) {
        const auto opcode = quint8(received.at(at) & 0x0F);
        qsizetype size = quint8(received.at(at + 1)) & 0x7F;
        at += 2;
        if (size == 126) {
            size = (quint8(received.at(at)) << 8) | quint8(received.at(at + 1));
            at += 2;
        }
        frames.append({opcode, received.mid(at, size)});
        at += size;
    }
    return frames;
}

// A page on a raw connection; its bytes arrive as one run.
class RawPage
{
public:
    explicit RawPage(quint16 port)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket,
                         [this] { m_received += m_socket.readAll(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }

    bool connected() { return m_socket.waitForConnected(5000); }
    void send(const QByteArray &bytes) { m_socket.write(bytes); m_socket.flush(); }
    QByteArray received() const { return m_received; }
    bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    // Waits for one of events (poll's) on the connection without reading from
    // it, as a peer busy writing would; false if none came within ms.
    bool waitUnread(short events, int ms)
    {
        const QDeadlineTimer deadline(ms);
        pollfd descriptor{int(m_socket.socketDescriptor()), events, 0};
        for (;;) {
            if (::poll(&descriptor, 1, int(deadline.remainingTime())) > 0 && (descriptor.revents & events))
                return true;
            if (deadline.hasExpired())
                return false;
            // Bytes to read wake the poll at once; a pause stands in for the peer's work.
            QTest::qSleep(10);
        }
    }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

// A page on a WebSocket, by default one served by the build's portal.
class WebSocketPage
{
public:
    static QString portalOrigin() { return QStringLiteral("http://") + QLatin1String(lorvane::build::PortalHost); }

    explicit WebSocketPage(quint16 port, const QString &origin = portalOrigin())
        : m_socket(origin)
    {
        QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived, &m_socket,
                         [this](const QByteArray &message) { m_replies.append(message); });
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &m_socket,
                         [this] { ++m_textMessages; });
        m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port)));
    }

    // Waits for the handshake's outcome; false if the listener refused it.
    bool connected()
    {
        return QTest::qWaitFor([this] { return m_socket.state() != QAbstractSocket::ConnectingState; }, 5000)
            && m_socket.state() == QAbstractSocket::ConnectedState;
    }
    void sendText(const QString &text) { m_socket.sendTextMessage(text); }
    void sendBinary(const QByteArray &bytes) { m_socket.sendBinaryMessage(bytes); }
    void close() { m_socket.close(); }

    // Every reply, one binary message each.
    QList<QByteArray> replies() const { return m_replies; }
    int textMessages() const { return m_textMessages; }
    bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    QWebSocketProtocol::CloseCode closeCode() const { return m_socket.closeCode(); }

private:
    QWebSocket m_socket;
    QList<QByteArray> m_replies;
    int m_textMessages = 0;
};
