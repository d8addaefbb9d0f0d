// Sends one request to a page-bridge listener on 127.0.0.1, the way a page does,
// and prints what comes back, decoded from the 8-bit code page.
#include "bridge/requestviews.h"
#include "tools/bridgeclient/rawclient.h"
#include "tools/bridgeclient/websocketclient.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// The port comes from arguments.value(0), which is empty when no arguments are given, so toUInt
// fails and portOk stays false. The check below then rejects the call.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sends one request to a Lorvane page-bridge listener on 127.0.0.1 and prints the reply.");
    parser.addHelpOption();
    const QCommandLineOption raw("raw", "Send the request's bytes as given instead of as UTF-16LE "
                                        "(with --ws: as a binary message instead of a text message).");
    const QCommandLineOption ws("ws", "Connect with a WebSocket, as a page's script does, and send the request "
                                      "as a text message.");
    const QCommandLineOption wait("wait", "Wait this long for more reply bytes (default 1000).", "ms", "1000");
    parser.addOptions({raw, ws, wait});
    parser.addPositionalArgument("port", "The listener's port.");
    parser.addPositionalArgument("request", "The request, for example check or showTip#Title#Text#1.");
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = parser.positionalArguments();
    bool portOk = false;
    const uint port = arguments.value(0).toUInt(&portOk);
    bool waitOk = false;
    const int waitMs = parser.value(wait).toInt(&waitOk);
    // Any bad input prints the help text on stderr and exits with status 2. For example, port
    // 70000 parses but exceeds 65535, and --wait -5 fails waitMs < 0.
    if (arguments.size() != 2 || !portOk || port == 0 || port > 65535 || !waitOk || waitMs < 0) {
        err << parser.helpText();
        return 2;
    }

    const QString request = arguments.at(1);
    // The WebSocket request carries both forms: the text for a text message and its local 8-bit
    // bytes, which are sent instead as a binary message when --raw is set.
    if (parser.isSet(ws))
        return sendWebSocket(quint16(port), {request, request.toLocal8Bit(), parser.isSet(raw)}, waitMs, out, err);
    // Without --ws, --raw sends the local 8-bit bytes as typed. Otherwise lorvane::commandBytes
    // encodes the request, in the UTF-16LE form the --raw help text refers to.
    return sendRaw(quint16(port), parser.isSet(raw) ? request.toLocal8Bit() : lorvane::commandBytes(request),
                   waitMs, out, err);
}
