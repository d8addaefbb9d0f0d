#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QTextStream;

// What a WebSocket client sends: a text message, as a page's script does, or a
// binary message of raw bytes.
struct WebSocketRequest
{
    QString text;
    QByteArray bytes;
    bool binary = false;
};

// One request on a WebSocket without an Origin header (a local program). Each
// reply is one binary message, printed on a line of its own, until the listener
// closes or goes quiet for waitMs. Returns the exit status.
int sendWebSocket(quint16 port, const WebSocketRequest &request, int waitMs, QTextStream &out, QTextStream &err);
