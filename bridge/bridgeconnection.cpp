#include "bridge/bridgeconnection.h"

#include "base/debuglog.h"
#include "bridge/bridgepass.h"
#include "bridge/connectionopening.h"
#include "bridge/relaysocket.h"
#include "bridge/requestviews.h"

#include <QTcpSocket>
#include <QTimerEvent>
#include <QWebSocket>

#include <sys/socket.h>

using lorvane::ConnectionOpening;
using lorvane::MaxPassBytes;

namespace {

QByteArray statusResponse(const QByteArray &status)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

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

// How long a refused peer may go on sending before the connection is let go.
// Long enough for a peer that sends its whole request before it reads, short
// enough that the game window's slot comes back soon.
constexpr int RefusalLingerMs = 2000;

QString seconds(int ms)
{
    return QString::number(ms / 1000.0) + QStringLiteral(" s");
}

}

BridgeConnection::BridgeConnection(QTcpSocket *socket, const BridgeTimeouts &timeouts, bool holdsSlot,
                                   QObject *parent)
    : QObject(parent)
    , m_timeouts(timeouts)
    , m_holdsSlot(holdsSlot)
    , m_socket(socket)
{
    socket->setParent(this);
    socket->setReadBufferSize(MaxPassBytes);
    connect(socket, &QTcpSocket::readyRead, this, &BridgeConnection::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &BridgeConnection::onBytesWritten);
    connect(socket, &QTcpSocket::disconnected, this, &BridgeConnection::onDisconnected);
    if (m_holdsSlot)
        m_requestTimer.start(m_timeouts.requestMs, this);
}

bool BridgeConnection::isUpgradeOf(const QWebSocket *webSocket) const
{
    return m_phase == Phase::Handshake && m_socket->peerPort() == webSocket->peerPort()
        && m_socket->peerAddress() == webSocket->peerAddress();
}

void BridgeConnection::adopt(QWebSocket *webSocket)
{
    m_phase = Phase::WebSocket;
    m_requestTimer.stop();
    m_webSocket = webSocket;
    webSocket->setParent(this);
    webSocket->setMaxAllowedIncomingFrameSize(MaxPassBytes);
    webSocket->setMaxAllowedIncomingMessageSize(MaxPassBytes);
    connect(webSocket, &QWebSocket::textMessageReceived, this, &BridgeConnection::receiveMessage);
    connect(webSocket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray &message) { receiveMessage(lorvane::commandView(message)); });
    connect(webSocket, &QWebSocket::disconnected, this, &BridgeConnection::onWebSocketDisconnected);
    keepIdleWatch();
    // Frames that came with the handshake were checked before Qt could read them.
    if (m_frames.unmaskedFrameSeen())
        emit failed(QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("an unmasked frame from the client"));
}

// Out at once rather than on the next write notification: the peer waits for it.
void BridgeConnection::reply(const QByteArray &bytes)
{
    if (m_webSocket)
        m_webSocket->sendBinaryMessage(bytes);
    else
        m_socket->write(bytes);
    m_socket->flush();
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
    // The close frame goes out before the connection ends.
    if (m_webSocket) {
        m_webSocket->close(code);
        m_socket->flush();
    }
    m_socket->abort();
}

void BridgeConnection::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_openingWait.timerId()) {
        m_openingWait.stop();
        if (m_phase == Phase::Opening)
            startRaw();
    } else if (event->timerId() == m_requestTimer.timerId()) {
        m_requestTimer.stop();
        requestTimedOut();
    } else if (event->timerId() == m_lingerTimer.timerId()) {
        m_lingerTimer.stop();
        m_socket->abort();
    } else if (event->timerId() == m_idleTimer.timerId()) {
        m_idleTimer.stop();
        emit failed(QWebSocketProtocol::CloseCodeNormal,
                    QStringLiteral("idle for ") + seconds(m_timeouts.idleMs));
    } else {
        QObject::timerEvent(event);
    }
}

void BridgeConnection::onReadyRead()
{
    switch (m_phase) {
    case Phase::Opening:
        readOpening();
        break;
    case Phase::Raw:
        serveRaw();
        break;
    case Phase::Refused:
        m_socket->skip(m_socket->bytesAvailable());
        break;
    case Phase::Handshake:
    case Phase::WebSocket:
        relayFrames(m_socket->readAll());
        break;
    }
}

void BridgeConnection::onBytesWritten()
{
    if (m_phase == Phase::Refused)
        endWriting();
    else
        serveRaw();
}

void BridgeConnection::onDisconnected()
{
    // Qt WebSockets learns of the end through its socket and reports it as well.
    if (m_relay)
        m_relay->end();
    emit ended();
}

// Looks without reading, so that either side finds every byte in place.
void BridgeConnection::readOpening()
{
    const QByteArray bytes = m_socket->peek(m_socket->bytesAvailable());
    if (!bytes.isEmpty() && !m_requestTimer.isActive())
        m_requestTimer.start(m_timeouts.requestMs, this);
    const ConnectionOpening opening = lorvane::readOpening(bytes);
    switch (opening.kind) {
    case ConnectionOpening::Kind::Undecided:
        if (!bytes.isEmpty() && !m_openingWait.isActive())
            m_openingWait.start(m_timeouts.openingWaitMs, this);
        break;
    case ConnectionOpening::Kind::Head:
        break;
    case ConnectionOpening::Kind::Raw:
        startRaw();
        break;
    case ConnectionOpening::Kind::WebSocket:
        if (lorvane::originsAdmitted(opening.origins)) {
            handOver(opening);
        } else {
            qCInfo(lcBridge).noquote() << QStringLiteral(u"WebSocket refused：") + printable(opening.origins);
            refuse(statusResponse("403 Forbidden"));
        }
        break;
    case ConnectionOpening::Kind::BadRequest:
        qCInfo(lcBridge).noquote() << QStringLiteral(u"HTTP request refused：400 no WebSocket handshake");
        refuse(statusResponse("400 Bad Request"));
        break;
    case ConnectionOpening::Kind::TooLarge:
        qCInfo(lcBridge).noquote()
            << QStringLiteral(u"HTTP request refused：431 head over %1 bytes").arg(lorvane::MaxOpeningBytes);
        refuse(statusResponse("431 Request Header Fields Too Large"));
        break;
    }
}

void BridgeConnection::startRaw()
{
    m_phase = Phase::Raw;
    m_openingWait.stop();
    m_requestTimer.stop();
    serveRaw();
    keepIdleWatch();
}

void BridgeConnection::serveRaw()
{
    if (m_phase != Phase::Raw || m_socket->state() != QAbstractSocket::ConnectedState
        || m_socket->bytesAvailable() == 0 || m_socket->bytesToWrite() >= MaxPassBytes)
        return;
    keepIdleWatch();
    emit requestReceived(m_socket->read(qMin(m_socket->bytesAvailable(), MaxPassBytes)));
}

void BridgeConnection::refuse(const QByteArray &response)
{
    m_phase = Phase::Refused;
    m_openingWait.stop();
    m_requestTimer.stop();
    m_socket->write(response);
    m_lingerTimer.start(RefusalLingerMs, this);
    endWriting();
}

// Closing right after the answer would meet the peer's further bytes with a
// reset, and a reset takes the answer the peer has not read yet with it. The
// answer goes out whole, then only the writing side is shut; what the peer
// still sends is read and dropped until it closes or the linger ends.
void BridgeConnection::endWriting()
{
    m_socket->flush();
    if (m_writingEnded || m_socket->bytesToWrite() > 0)
        return;
    m_writingEnded = true;
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
}

void BridgeConnection::requestTimedOut()
{
    if (m_phase == Phase::Opening
        && lorvane::readOpening(m_socket->peek(m_socket->bytesAvailable())).kind == ConnectionOpening::Kind::Head) {
        qCInfo(lcBridge).noquote()
            << QStringLiteral(u"HTTP request refused：408 head not ended within ") + seconds(m_timeouts.requestMs);
        refuse(statusResponse("408 Request Timeout"));
        return;
    }
    if (m_phase == Phase::Opening || m_phase == Phase::Handshake)
        emit failed(QWebSocketProtocol::CloseCodeGoingAway,
                    QStringLiteral("no request or handshake within ") + seconds(m_timeouts.requestMs));
}

// Qt WebSockets reads the head and, after it, only frames that passed the check.
void BridgeConnection::handOver(const ConnectionOpening &opening)
{
    m_phase = Phase::Handshake;
    m_openingWait.stop();
    m_hasOrigin = !opening.origins.isEmpty();
    m_relay = new RelaySocket(m_socket);
    connect(m_relay, &RelaySocket::closeRequested, this, &BridgeConnection::onRelayCloseRequested);
    // Whatever Qt makes of a failed handshake, the connection ends with it.
    connect(m_relay, &QObject::destroyed, this, [this] {
        if (m_phase == Phase::Handshake)
            m_socket->disconnectFromHost();
    });
    emit upgradeRequested(m_relay);
    const QByteArray bytes = m_socket->readAll();
    m_relay->pass(bytes.first(opening.headBytes));
    relayFrames(bytes.sliced(opening.headBytes));
}

void BridgeConnection::relayFrames(const QByteArray &bytes)
{
    if (m_frames.unmaskedFrameSeen())
        return;
    const qsizetype admitted = m_frames.admit(bytes);
    if (m_relay)
        m_relay->pass(bytes.first(admitted));
    if (m_frames.unmaskedFrameSeen() && m_webSocket)
        emit failed(QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("an unmasked frame from the client"));
}

// Qt WebSockets drops a handshake it does not take (no key, another version)
// without a word; an HTTP request gets its status all the same.
void BridgeConnection::onRelayCloseRequested()
{
    if (m_phase == Phase::Handshake && !m_relay->hasWritten()) {
        qCInfo(lcBridge).noquote() << QStringLiteral(u"HTTP request refused：400 handshake not taken by Qt WebSockets");
        refuse(statusResponse("400 Bad Request"));
        return;
    }
    // Qt's flush reaches only the relay: its close frame is sent from here, before
    // the connection is let go.
    m_socket->flush();
    m_socket->disconnectFromHost();
}

void BridgeConnection::receiveMessage(const QString &command)
{
    // A WebSocket cannot be left unread the way a raw socket is: its peer has to
    // keep up with the replies.
    if (m_webSocket->bytesToWrite() >= MaxPassBytes) {
        emit failed(QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("the peer leaves its replies unread"));
        return;
    }
    keepIdleWatch();
    emit messageReceived(command);
}

void BridgeConnection::onWebSocketDisconnected()
{
    if (m_webSocket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        emit failed(QWebSocketProtocol::CloseCodeTooMuchData, m_webSocket->closeReason());
    else
        emit ended();
}

void BridgeConnection::keepIdleWatch()
{
    if (m_holdsSlot && !m_hasOrigin)
        m_idleTimer.start(m_timeouts.idleMs, this);
}
