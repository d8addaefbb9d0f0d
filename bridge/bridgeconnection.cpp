#include "bridge/bridgeconnection.h"

#include "bridge/bridgepass.h"
#include "bridge/connectionopening.h"
#include "bridge/requestviews.h"
#include "shell/debuglog.h"

#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

using lorvane::ConnectionOpening;
using lorvane::MaxPassBytes;

namespace {

// A connection whose first bytes have not shown a whole handshake by then
// speaks the raw protocol.
constexpr int OpeningWaitMs = 1000;

constexpr char Forbidden[] = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// Origins as a debug line shows them: header bytes, control characters masked.
QString printable(const QList<QByteArray> &origins)
{
    QString text = QString::fromLatin1(origins.join(", "));
    for (QChar &c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    }
    return text;
}

}

BridgeConnection::BridgeConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    socket->setParent(this);
    socket->setReadBufferSize(MaxPassBytes);
    connect(socket, &QTcpSocket::readyRead, this, &BridgeConnection::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &BridgeConnection::serveRaw);
    connect(socket, &QTcpSocket::disconnected, this, &BridgeConnection::ended);
    QTimer::singleShot(OpeningWaitMs, this, [this] {
        if (m_phase != Phase::Opening)
            return;
        m_phase = Phase::Raw;
        serveRaw();
    });
}

bool BridgeConnection::isUpgradeOf(const QWebSocket *webSocket) const
{
    return m_phase == Phase::Handshake && m_socket && m_socket->peerPort() == webSocket->peerPort()
        && m_socket->peerAddress() == webSocket->peerAddress();
}

void BridgeConnection::adopt(QWebSocket *webSocket)
{
    // The socket goes on inside the WebSocket, which owns it.
    m_socket->disconnect(this);
    m_socket = nullptr;
    m_phase = Phase::WebSocket;
    m_webSocket = webSocket;
    webSocket->setParent(this);
    webSocket->setMaxAllowedIncomingFrameSize(MaxPassBytes);
    webSocket->setMaxAllowedIncomingMessageSize(MaxPassBytes);
    connect(webSocket, &QWebSocket::textMessageReceived, this, &BridgeConnection::receiveMessage);
    connect(webSocket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray &message) { receiveMessage(lorvane::commandView(message)); });
    connect(webSocket, &QWebSocket::disconnected, this, &BridgeConnection::onWebSocketDisconnected);
}

// Out at once rather than on the next write notification: the peer waits for it.
void BridgeConnection::reply(const QByteArray &bytes)
{
    if (m_webSocket) {
        m_webSocket->sendBinaryMessage(bytes);
        m_webSocket->flush();
    } else {
        m_socket->write(bytes);
        m_socket->flush();
    }
}

void BridgeConnection::replyAndClose(const QByteArray &bytes)
{
    reply(bytes);
    if (m_webSocket)
        m_webSocket->close();
    else
        m_socket->disconnectFromHost();
}

void BridgeConnection::abort(QWebSocketProtocol::CloseCode code)
{
    if (m_webSocket) {
        // The close frame goes out before the connection ends.
        m_webSocket->close(code);
        m_webSocket->flush();
        m_webSocket->abort();
    } else if (m_socket) {
        m_socket->abort();
    }
}

void BridgeConnection::onReadyRead()
{
    if (m_phase == Phase::Opening)
        readOpening();
    else if (m_phase == Phase::Raw)
        serveRaw();
}

// Looks without reading, so that either side finds every byte in place.
void BridgeConnection::readOpening()
{
    const ConnectionOpening opening = lorvane::readOpening(m_socket->peek(m_socket->bytesAvailable()));
    switch (opening.kind) {
    case ConnectionOpening::Kind::Undecided:
        break;
    case ConnectionOpening::Kind::Raw:
        m_phase = Phase::Raw;
        serveRaw();
        break;
    case ConnectionOpening::Kind::WebSocket:
        if (lorvane::originsAdmitted(opening.origins))
            handOver();
        else
            refuse(opening.origins);
        break;
    }
}

void BridgeConnection::serveRaw()
{
    if (m_phase != Phase::Raw || m_socket->state() != QAbstractSocket::ConnectedState
        || m_socket->bytesAvailable() == 0 || m_socket->bytesToWrite() >= MaxPassBytes)
        return;
    emit requestReceived(m_socket->read(qMin(m_socket->bytesAvailable(), MaxPassBytes)));
}

void BridgeConnection::refuse(const QList<QByteArray> &origins)
{
    m_phase = Phase::Refused;
    lorvane::debugLine(QStringLiteral(u"WebSocket refused：") + printable(origins));
    m_socket->write(Forbidden);
    m_socket->disconnectFromHost();
}

void BridgeConnection::handOver()
{
    m_phase = Phase::Handshake;
    m_socket->disconnect(this);
    connect(m_socket, &QTcpSocket::disconnected, this, &BridgeConnection::ended);
    connect(m_socket, &QObject::destroyed, this, &BridgeConnection::ended);
    m_socket->setParent(nullptr);
    emit upgradeRequested(m_socket);
}

void BridgeConnection::receiveMessage(const QString &command)
{
    // A WebSocket cannot be left unread the way a raw socket is: its peer has to
    // keep up with the replies.
    if (m_webSocket->bytesToWrite() >= MaxPassBytes) {
        emit failed(QStringLiteral("the peer leaves its replies unread"));
        return;
    }
    emit messageReceived(command);
}

void BridgeConnection::onWebSocketDisconnected()
{
    if (m_webSocket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        emit failed(m_webSocket->closeReason());
    else
        emit ended();
}
