#include "bridge/bridgeserver.h"

#include "bridge/bridgepass.h"
#include "shell/debuglog.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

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

// One write of a whole reply. With nothing queued the bytes go straight to the
// socket: QTcpSocket's own path arms and disarms its write notifier around
// every write, which wakes the thread's event loop twice per reply. Whatever
// the socket does not take at once is queued on QTcpSocket as usual.
void sendReply(QTcpSocket *socket, const QByteArray &reply)
{
    qsizetype sent = 0;
    if (socket->bytesToWrite() == 0) {
        const ssize_t written = ::send(int(socket->socketDescriptor()), reply.constData(),
                                       size_t(reply.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        sent = written > 0 ? qsizetype(written) : 0;
    }
    if (sent < reply.size()) {
        socket->write(reply.constData() + sent, reply.size() - sent);
        socket->flush();
    }
}

}

BridgeServer::BridgeServer(BridgeRole role, QObject *parent)
    : QObject(parent)
    , m_role(role)
    , m_server(new QTcpServer(this))
    , m_acceptRetry(new QTimer(this))
{
    m_acceptRetry->setSingleShot(true);
    m_acceptRetry->setInterval(AcceptRetryMs);
    connect(m_acceptRetry, &QTimer::timeout, m_server, &QTcpServer::resumeAccepting);
    connect(m_server, &QTcpServer::newConnection, this, &BridgeServer::acceptConnections);
    connect(m_server, &QTcpServer::acceptError, this, &BridgeServer::acceptFailed);
}

bool BridgeServer::listen(quint16 port, QString *error)
{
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
    const QList<QTcpSocket *> open = m_connections;
    for (QTcpSocket *socket : open) {
        socket->abort();
        release(socket);
    }
}

void BridgeServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (takesOneConnection(m_role) && !m_connections.isEmpty()) {
            socket->close();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(MaxPassBytes);
        m_connections.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { release(socket); });
        if (const QString label = connectedLabel(m_role); !label.isEmpty())
            lorvane::debugLine(label + lorvane::debugDateTime());
    }
}

void BridgeServer::acceptFailed()
{
    lorvane::debugLine(QStringLiteral(u"TCPServer侦听异常：") + m_server->errorString());
    m_acceptRetry->start();
}

void BridgeServer::serve(QTcpSocket *socket)
{
    if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesAvailable() == 0
        || socket->bytesToWrite() >= MaxPassBytes)
        return;

    const QByteArray request = socket->read(qMin(socket->bytesAvailable(), MaxPassBytes));
    const BridgeOutcome outcome = lorvane::bridgePass(m_role, request, m_connections.size());
    switch (outcome.action) {
    case BridgeOutcome::Action::Reply:
        sendReply(socket, outcome.reply);
        break;
    case BridgeOutcome::Action::ReplyAndClose:
        sendReply(socket, outcome.reply);
        socket->disconnectFromHost();
        break;
    case BridgeOutcome::Action::Navigate:
        emit navigateRequested(outcome.address);
        break;
    case BridgeOutcome::Action::ShowTip:
        emit tipRequested(outcome.tip);
        break;
    case BridgeOutcome::Action::Refuse:
        lorvane::debugLine(QStringLiteral(u"jumpto refused：") + outcome.address);
        break;
    case BridgeOutcome::Action::Fail:
        if (outcome.tip != lorvane::TipChange())
            emit tipRequested(outcome.tip);
        socket->abort();
        release(socket);
        lorvane::debugLine(QStringLiteral(u"TCPServer异常：") + outcome.message);
        break;
    }
}

// A connection has ended: it leaves the list and writes its line, once.
void BridgeServer::release(QTcpSocket *socket)
{
    if (!m_connections.removeOne(socket))
        return;
    socket->disconnect(this);
    lorvane::debugLine(disconnectedLabel(m_role) + lorvane::debugDateTime());
    socket->deleteLater();
}
