/*
 * A QTcpSocket that reports itself as connected and copies its addresses from a real connection.
 * Its reads are served from a buffer that pass() fills, and its writes go straight to the real
 * connection. Closing it through disconnectFromHost emits closeRequested, while end() closes it
 * quietly.
 */
#include "bridge/relaysocket.h"

#include <cstring>

RelaySocket::RelaySocket(QTcpSocket *connection)
    : m_connection(connection)
{
    setPeerAddress(connection->peerAddress());
    setPeerPort(connection->peerPort());
    setLocalAddress(connection->localAddress());
    setLocalPort(connection->localPort());
    setSocketState(QAbstractSocket::ConnectedState);
    // Opening the QIODevice layer lets reads and writes work without a socket descriptor of its
    // own.
    QIODevice::open(QIODevice::ReadWrite);
}

void RelaySocket::pass(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_passed += bytes;
    // Readers learn of the new bytes through readyRead, just as they would from a real socket.
    emit readyRead();
}

void RelaySocket::end()
{
    m_passed.clear();
    // end() calls the base class directly, so closeRequested is not emitted.
    QTcpSocket::disconnectFromHost();
}

qint64 RelaySocket::bytesAvailable() const
{
    return QIODevice::bytesAvailable() + m_passed.size();
}

qint64 RelaySocket::bytesToWrite() const
{
    return m_connection ? m_connection->bytesToWrite() : 0;
}

bool RelaySocket::canReadLine() const
{
    return QIODevice::canReadLine() || m_passed.contains('\n');
}

// Unread bytes go with the close, as they do from a socket's own buffer.
void RelaySocket::disconnectFromHost()
{
    m_passed.clear();
    if (state() != QAbstractSocket::UnconnectedState)
        emit closeRequested();
    QTcpSocket::disconnectFromHost();
}

qint64 RelaySocket::readData(char *data, qint64 maxSize)
{
    if (m_passed.isEmpty())
        return state() == QAbstractSocket::ConnectedState ? 0 : -1;
    const qsizetype size = qsizetype(qMin(maxSize, qint64(m_passed.size())));
    std::memcpy(data, m_passed.constData(), size_t(size));
    // The bytes are consumed from the front: with 10 bytes passed and a maxSize of 4, 4 bytes are
    // returned and 6 remain.
    m_passed.remove(0, size);
    return size;
}

qint64 RelaySocket::skipData(qint64 maxSize)
{
    return QIODevice::skipData(maxSize);
}

qint64 RelaySocket::writeData(const char *data, qint64 size)
{
    if (!m_connection)
        return -1;
    m_written = true;
    // The real connection's result is returned as is, so a failed write there reads as a failed
    // write here.
    return m_connection->write(data, size);
}
