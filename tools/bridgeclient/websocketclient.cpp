/*
 * Runs a local event loop around one WebSocket exchange. On connect it sends the request and
 * starts a quiet timer, and each binary reply is printed and restarts that timer. The loop quits
 * on the quiet timeout, on disconnect, on an error before the handshake, or after 5 s without a
 * handshake.
 */
#include "tools/bridgeclient/websocketclient.h"

#include "base/codepage.h"

#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <QWebSocket>

int sendWebSocket(quint16 port, const WebSocketRequest &request, int waitMs, QTextStream &out, QTextStream &err)
{
    QWebSocket socket;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    // opened marks a completed handshake. Errors after it are left to the disconnected handler or
    // the quiet timer, and it decides the exit status: 0 once connected, otherwise 1.
    bool opened = false;

    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QWebSocket::connected, &loop, [&] {
        opened = true;
        if (request.binary)
            socket.sendBinaryMessage(request.bytes);
        else
            socket.sendTextMessage(request.text);
        quiet.start(waitMs);
    });
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &loop, [&](const QByteArray &reply) {
        out << lorvane::codepage::fromAnsi(reply) << Qt::endl;
        quiet.start(waitMs);
    });
    QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &loop, [&] {
        // A refused handshake ends here, with the listener's status in the text.
        if (!opened) {
            err << "lorvane-bridge: " << socket.errorString() << Qt::endl;
            loop.quit();
        }
    });
    QObject::connect(&socket, &QWebSocket::disconnected, &loop, [&] {
        if (opened)
            err << "lorvane-bridge: WebSocket closed by the listener (code " << socket.closeCode() << ")" << Qt::endl;
        loop.quit();
    });

    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port)));
    // After a successful handshake this guard does nothing, so long replies are ended only by the
    // quiet timer.
    QTimer::singleShot(5000, &loop, [&] {
        if (!opened) {
            err << "lorvane-bridge: no WebSocket handshake within 5 s" << Qt::endl;
            loop.quit();
        }
    });
    loop.exec();
    return opened ? 0 : 1;
}
