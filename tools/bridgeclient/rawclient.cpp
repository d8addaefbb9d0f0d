/*
 * Connects over TCP to the local listener and writes the request bytes. It gathers reply bytes
 * until waitMs passes with nothing new, then prints them decoded from the 8-bit code page.
 */
#include "tools/bridgeclient/rawclient.h"

#include "base/codepage.h"

#include <QTcpSocket>
#include <QTextStream>

int sendRaw(quint16 port, const QByteArray &request, int waitMs, QTextStream &out, QTextStream &err)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) {
        err << "lorvane-bridge: " << socket.errorString() << Qt::endl;
        return 1;
    }
    socket.write(request);
    socket.waitForBytesWritten(5000);

    // There is no framing: the reply is whatever arrives until the listener
    // closes or goes quiet.
    QByteArray reply;
    while (socket.waitForReadyRead(waitMs))
        reply += socket.readAll();
    reply += socket.readAll();

    if (!reply.isEmpty())
        out << lorvane::codepage::fromAnsi(reply) << Qt::endl;
    // The exit status stays 0 even when the listener closed the connection; this line only reports
    // it.
    if (socket.state() == QAbstractSocket::UnconnectedState)
        err << "lorvane-bridge: connection closed by the listener" << Qt::endl;
    return 0;
}
