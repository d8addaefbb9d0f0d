#pragma once
#include "bridge/bridgerole.h"
#include "bridge/tipchange.h"

#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;
class QTimer;

// The working side of a bridge listener. It lives on the listener's own thread
// and is driven by socket events there: a pass runs when bytes arrive, and
// nothing here ever waits for the GUI thread.
class BridgeServer : public QObject
{
    Q_OBJECT

public:
    // The most one pass takes; whatever is left is the next pass. Also the most
    // reply bytes a connection may have queued before its passes wait for the
    // peer to read, so a peer that never reads cannot grow the queue.
    static constexpr qint64 MaxPassBytes = 64 * 1024;

    explicit BridgeServer(lorvane::BridgeRole role, QObject *parent = nullptr);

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
    void serve(QTcpSocket *socket);
    void release(QTcpSocket *socket);

    const lorvane::BridgeRole m_role;
    QTcpServer *const m_server;
    QTimer *const m_acceptRetry;
    QList<QTcpSocket *> m_connections;
};
