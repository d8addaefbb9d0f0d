#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWebSocketProtocol>

class QTcpSocket;
class QWebSocket;

// One accepted connection of a bridge listener, from its first bytes to its end.
// The first bytes decide: an HTTP GET asking for a WebSocket from an admitted
// origin goes to Qt WebSockets for the handshake, one from any other origin is
// refused, anything else speaks the raw protocol. Requests come out as signals;
// replies go back the way the request came. Lives on the listener's thread.
class BridgeConnection : public QObject
{
    Q_OBJECT

public:
    // Takes socket over as its child.
    explicit BridgeConnection(QTcpSocket *socket, QObject *parent = nullptr);

    // Whether webSocket is what the handshake made of this connection: a live
    // TCP connection is known by its peer's address and port.
    bool isUpgradeOf(const QWebSocket *webSocket) const;
    // Takes the upgraded connection over as its child.
    void adopt(QWebSocket *webSocket);

    // One reply: the bytes on a raw connection, one binary message on a WebSocket.
    void reply(const QByteArray &bytes);
    void replyAndClose(const QByteArray &bytes);
    // Ends the connection at once; a WebSocket's peer is sent code first.
    void abort(QWebSocketProtocol::CloseCode code);

signals:
    // The bytes of one raw pass.
    void requestReceived(const QByteArray &request);
    // One WebSocket message, as its command.
    void messageReceived(const QString &command);
    // The handshake is Qt WebSockets' to do; socket is theirs from here.
    void upgradeRequested(QTcpSocket *socket);
    // The connection cannot go on; message says why.
    void failed(const QString &message);
    void ended();

private:
    enum class Phase { Opening, Raw, Refused, Handshake, WebSocket };

    void onReadyRead();
    void readOpening();
    void serveRaw();
    void refuse(const QList<QByteArray> &origins);
    void handOver();
    void receiveMessage(const QString &command);
    void onWebSocketDisconnected();

    Phase m_phase = Phase::Opening;
    // Qt WebSockets deletes the socket when a handshake fails.
    QPointer<QTcpSocket> m_socket;
    QWebSocket *m_webSocket = nullptr;
};
