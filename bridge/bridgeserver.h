#pragma once
#include "bridge/bridgerole.h"
#include "bridge/bridgetimeouts.h"
#include "bridge/tipchange.h"

#include <QList>
#include <QObject>
#include <QWebSocketProtocol>

namespace lorvane {
struct BridgeOutcome;
}
class BridgeConnection;
class QTcpServer;
class QTimer;
class QWebSocketServer;

// The working side of a bridge listener. It lives on the listener's own thread
// and is driven by socket events there: a pass runs when a request arrives, and
// nothing here ever waits for the GUI thread. Raw and WebSocket connections
// share the port, the count and the game window's one-connection limit.
class BridgeServer : public QObject
{
    Q_OBJECT

public:
    BridgeServer(lorvane::BridgeRole role, const BridgeTimeouts &timeouts, QObject *parent = nullptr);

    // Binds 127.0.0.1:port; on failure error says why.
    bool listen(quint16 port, QString *error);
    quint16 port() const;
    // Stops accepting and ends every connection, each with its line.
    void close();

signals:
    void navigateRequested(const QString &address);
    void tipRequested(const lorvane::TipChange &change);

private:
    void acceptConnections();
    void acceptFailed();
    void acceptWebSockets();
    void apply(BridgeConnection *connection, const lorvane::BridgeOutcome &outcome);
    void fail(BridgeConnection *connection, QWebSocketProtocol::CloseCode code, const QString &message);
    void release(BridgeConnection *connection);

    const lorvane::BridgeRole m_role;
    const BridgeTimeouts m_timeouts;
    QTcpServer *const m_server;
    // Does the handshakes and framing; it never listens itself.
    QWebSocketServer *const m_webSockets;
    QTimer *const m_acceptRetry;
    QList<BridgeConnection *> m_connections;
};
