// Sends one request to a page-bridge listener on 127.0.0.1, the way a page does,
// and prints what comes back, decoded from the 8-bit code page.
#include "bridge/requestviews.h"
#include "shell/codepage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTcpSocket>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sends one request to a Lorvane page-bridge listener on 127.0.0.1 and prints the reply.");
    parser.addHelpOption();
    const QCommandLineOption raw("raw", "Send the request's bytes as given instead of as UTF-16LE.");
    const QCommandLineOption wait("wait", "Wait this long for more reply bytes (default 1000).", "ms", "1000");
    parser.addOptions({raw, wait});
    parser.addPositionalArgument("port", "The listener's port.");
    parser.addPositionalArgument("request", "The request, for example check or showTip#Title#Text#1.");
    parser.process(app);

    QTextStream err(stderr);
    const QStringList arguments = parser.positionalArguments();
    bool portOk = false;
    const uint port = arguments.value(0).toUInt(&portOk);
    bool waitOk = false;
    const int waitMs = parser.value(wait).toInt(&waitOk);
    if (arguments.size() != 2 || !portOk || port == 0 || port > 65535 || !waitOk || waitMs < 0) {
        err << parser.helpText();
        return 2;
    }

    const QString request = arguments.at(1);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected(5000)) {
        err << "lorvane-bridge: " << socket.errorString() << Qt::endl;
        return 1;
    }
    socket.write(parser.isSet(raw) ? request.toLocal8Bit() : lorvane::commandBytes(request));
    socket.waitForBytesWritten(5000);

    // There is no framing: the reply is whatever arrives until the listener
    // closes or goes quiet.
    QByteArray reply;
    while (socket.waitForReadyRead(waitMs))
        reply += socket.readAll();
    reply += socket.readAll();

    if (!reply.isEmpty())
        QTextStream(stdout) << lorvane::codepage::fromAnsi(reply) << Qt::endl;
    if (socket.state() == QAbstractSocket::UnconnectedState)
        err << "lorvane-bridge: connection closed by the listener" << Qt::endl;
    return 0;
}
