#include "bridge/bridgeserver.h"

#include "base/debuglog.h"
#include "bridge/bridgeconnection.h"
#include "bridge/bridgepass.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

using lorvane::BridgeOutcome;
using lorvane::BridgeRole;

namespace {

// Qt pauses accepting after an accept error; the listener goes on after a
// breath so that a lasting error (no descriptors left) cannot spin.
constexpr int AcceptRetryMs = 200;

QString connectedLabel(BridgeRole role)
{
    return role == BridgeRole::Game ? QStringLiteral(u"TCP连接成功：") : QString();
}

QString disconnectedLabel(BridgeRole role)
{
    return role == BridgeRole::Game ? QStringLiteral(u"TCP断开连接：")
                                    : QStringLiteral(u"TCP Disconnected：");
}

// The game window serves one page at a time; the launcher any number.
bool takesOneConnection(BridgeRole role)
{
    return role == BridgeRole::Game;
}

}

BridgeServer::BridgeServer(BridgeRole role, const BridgeTimeouts &timeouts, QObject *parent)
    : QObject(parent)
    , m_role(role)
    , m_timeouts(timeouts)
    , m_server(new QTcpServer(this))
    , m_webSockets(new QWebSocketServer(QStringLiteral("Lorvane"), QWebSocketServer::NonSecureMode, this))
    , m_acceptRetry(new QTimer(this))
{
    m_acceptRetry->setSingleShot(true);
    m_acceptRetry->setInterval(AcceptRetryMs);
    connect(m_acceptRetry, &QTimer::timeout, m_server, &QTcpServer::resumeAccepting);
    connect(m_server, &QTcpServer::newConnection, this, &BridgeServer::acceptConnections);
    connect(m_server, &QTcpServer::acceptError, this, &BridgeServer::acceptFailed);
    connect(m_webSockets, &QWebSocketServer::newConnection, this, &BridgeServer::acceptWebSockets);
}

bool BridgeServer::listen(quint16 port, QString *error)
{
    // Only the loopback address is bound; with port 0 the system picks a free port, which port()
    // then reports.
    if (m_server->listen(QHostAddress(QHostAddress::LocalHost), port))
        return true;
    *error = m_server->errorString();
    return false;
}

quint16 BridgeServer::port() const
{
    return m_server->serverPort();
}

void BridgeServer::close()
{
    m_acceptRetry->stop();
    m_server->close();
    // The loop runs over a copy because release removes each entry from m_connections.
    const QList<BridgeConnection *> open = m_connections;
    for (BridgeConnection *connection : open) {
        // Each connection is told it is going away before release logs its line and schedules its
        // deletion.
        connection->abort(QWebSocketProtocol::CloseCodeGoingAway);
        release(connection);
    }
}

void BridgeServer::acceptConnections()
{
    // The loop drains every pending socket, because one newConnection signal can stand for
    // several.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // In the game role, a second socket that arrives while one connection is held is closed at
        // once; it is never counted or logged.
        if (takesOneConnection(m_role) && !m_connections.isEmpty()) {
            socket->close();
            socket->deleteLater();
            continue;
        }
        auto *connection = new BridgeConnection(socket, m_timeouts, takesOneConnection(m_role), this);
        m_connections.append(connection);
        // The size is read when the request arrives, so "check" counts the asking connection along
        // with the others.
        connect(connection, &BridgeConnection::requestReceived, this, [this, connection](const QByteArray &request) {
            apply(connection, lorvane::bridgePass(m_role, request, m_connections.size()));
        });
        connect(connection, &BridgeConnection::messageReceived, this, [this, connection](const QString &command) {
            apply(connection, lorvane::messagePass(m_role, command, m_connections.size()));
        });
        // An upgrade goes straight to the WebSocket server, which finishes the handshake and
        // announces the result through acceptWebSockets.
        connect(connection, &BridgeConnection::upgradeRequested, m_webSockets, &QWebSocketServer::handleConnection);
        connect(connection, &BridgeConnection::failed, this,
                [this, connection](QWebSocketProtocol::CloseCode code, const QString &message) {
                    fail(connection, code, message);
                });
        // All of these connections use this object as context, so the disconnect in release cuts
        // every one of them.
        connect(connection, &BridgeConnection::ended, this, [this, connection] { release(connection); });
        if (const QString label = connectedLabel(m_role); !label.isEmpty())
            qCInfo(lcBridge).noquote() << label + lorvane::debugDateTime();
    }
}

void BridgeServer::acceptFailed()
{
    qCInfo(lcBridge).noquote() << QStringLiteral(u"TCPServer侦听异常：") + m_server->errorString();
    // Accepting resumes when the single-shot timer fires 200 ms later.
    m_acceptRetry->start();
}

// A handshake ends here synchronously, while its connection still waits for it.
void BridgeServer::acceptWebSockets()
{
    while (QWebSocket *webSocket = m_webSockets->nextPendingConnection()) {
        // The finished WebSocket is matched to the connection that handed over its socket; a
        // WebSocket with no match is aborted.
        const auto connection = std::find_if(m_connections.cbegin(), m_connections.cend(),
                                             [webSocket](BridgeConnection *c) { return c->isUpgradeOf(webSocket); });
        if (connection == m_connections.cend()) {
            webSocket->abort();
            webSocket->deleteLater();
            continue;
        }
        (*connection)->adopt(webSocket);
    }
}

void BridgeServer::apply(BridgeConnection *connection, const BridgeOutcome &outcome)
{
    switch (outcome.action) {
    case BridgeOutcome::Action::Reply:
        connection->reply(outcome.reply);
        break;
    case BridgeOutcome::Action::ReplyAndClose:
        connection->replyAndClose(outcome.reply);
        break;
    case BridgeOutcome::Action::Navigate:
        emit navigateRequested(outcome.address);
        break;
    case BridgeOutcome::Action::ShowTip:
        emit tipRequested(outcome.tip);
        break;
    case BridgeOutcome::Action::Refuse:
        qCInfo(lcBridge).noquote() << QStringLiteral(u"jumpto refused：") + outcome.address;
        break;
    case BridgeOutcome::Action::Fail:
        // A Fail from showTip carries the fields read before the missing one. It is emitted only
        // if it differs from an empty TipChange, so "showTip#Hi" still sets the title before the
        // connection ends.
        if (outcome.tip != lorvane::TipChange())
            emit tipRequested(outcome.tip);
        // A request that fails its pass closes with the protocol-error code, whereas
        // connection-reported failures bring their own code.
        fail(connection, QWebSocketProtocol::CloseCodeProtocolError, outcome.message);
        break;
    }
}

void BridgeServer::fail(BridgeConnection *connection, QWebSocketProtocol::CloseCode code, const QString &message)
{
    // The connection is aborted before release, so its socket is closed by the time the disconnect
    // line is written.
    connection->abort(code);
    release(connection);
    qCInfo(lcBridge).noquote() << QStringLiteral(u"TCPServer异常：") + message;
}

// A connection has ended: it leaves the list and writes its line, once.
void BridgeServer::release(BridgeConnection *connection)
{
    // A false result means an earlier path already released this connection, so the line is not
    // written twice.
    if (!m_connections.removeOne(connection))
        return;
    // This disconnect makes sure no later failed or ended signal from the same connection can
    // reach fail or release again.
    connection->disconnect(this);
    qCInfo(lcBridge).noquote() << disconnectedLabel(m_role) + lorvane::debugDateTime();
    // Deletion is deferred because release can run inside one of this connection's own signals.
    connection->deleteLater();
}
