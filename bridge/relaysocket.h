#pragma once
#include <QPointer>
#include <QTcpSocket>

// The socket Qt WebSockets is handed in place of a bridge connection's own. It
// has no descriptor: Qt reads only the bytes the connection passes on after its
// own checks, what Qt writes goes straight out through the connection's socket,
// and closing it is left to the connection. Qt's frame reader never sees a byte
// the connection holds back.
class RelaySocket : public QTcpSocket
{
    Q_OBJECT

public:
    // Takes the peer and local addresses of connection, which stays its owner's.
    explicit RelaySocket(QTcpSocket *connection);

    // Bytes for Qt to read; readyRead follows.
    void pass(const QByteArray &bytes);
    // The connection has ended: this socket disconnects as well.
    void end();
    // Whether Qt has written anything to the connection.
    bool hasWritten() const { return m_written; }

    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    bool canReadLine() const override;
    // Closing and aborting end this socket and ask for the connection's end.
    void disconnectFromHost() override;

signals:
    void closeRequested();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 skipData(qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    QPointer<QTcpSocket> m_connection;
    QByteArray m_passed;
    bool m_written = false;
};
