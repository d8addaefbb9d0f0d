#pragma once
#include "bridge/bridgetimeouts.h"
#include "bridge/clientframecheck.h"

#include <QBasicTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWebSocketProtocol>

class QTcpSocket;
class QWebSocket;
class RelaySocket;
namespace lorvane {
struct ConnectionOpening;
}

// One accepted connection of a bridge listener, from its first bytes to its end.
// The first bytes decide: a connection that starts with "GET " is HTTP; a GET
// asking for a WebSocket from an admitted origin goes to Qt WebSockets for the
// handshake, any other GET is answered with an HTTP error and closed; anything
// else speaks the raw protocol. Requests come out as signals; replies go back
// the way the request came. Lives on the listener's thread.
class BridgeConnection : public QObject
{
    Q_OBJECT

public:
    // Takes socket over as its child. holdsSlot: the connection keeps the
    // listener's only slot, so a silent or idle peer is let go.
    BridgeConnection(QTcpSocket *socket, const BridgeTimeouts &timeouts, bool holdsSlot,
                     QObject *parent = nullptr);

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
    // The handshake is Qt WebSockets' to do on socket, which is theirs from here.
    void upgradeRequested(QTcpSocket *socket);
    // The connection cannot go on; a WebSocket is to be closed with code, and
    // message says why.
    void failed(QWebSocketProtocol::CloseCode code, const QString &message);
    void ended();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    enum class Phase { Opening, Raw, Refused, Handshake, WebSocket };

    void onReadyRead();
    void onBytesWritten();
    void onDisconnected();
    void readOpening();
    void serveRaw();
    void startRaw();
    void refuse(const QByteArray &response);
    void endWriting();
    void handOver(const lorvane::ConnectionOpening &opening);
    void relayFrames(const QByteArray &bytes);
    void onRelayCloseRequested();
    void receiveMessage(const QString &command);
    void onWebSocketDisconnected();
    void requestTimedOut();
    // A peer without a page's origin keeps its slot only while it sends.
    void keepIdleWatch();

    const BridgeTimeouts m_timeouts;
    const bool m_holdsSlot;
    Phase m_phase = Phase::Opening;
    QTcpSocket *const m_socket;
    // Qt WebSockets' side of the socket; Qt deletes it when a handshake fails.
    QPointer<RelaySocket> m_relay;
    QWebSocket *m_webSocket = nullptr;
    lorvane::ClientFrameCheck m_frames;
    bool m_hasOrigin = false;
    QBasicTimer m_openingWait;
    QBasicTimer m_requestTimer;
    QBasicTimer m_idleTimer;
    QBasicTimer m_lingerTimer;
    bool m_writingEnded = false;
};
