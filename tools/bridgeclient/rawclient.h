#pragma once
#include <QByteArray>
#include <QtGlobal>

class QTextStream;

// One request on a raw connection: the bytes go out as they are; whatever comes
// back until the listener closes or goes quiet for waitMs is printed as one text.
// Returns the exit status.
int sendRaw(quint16 port, const QByteArray &request, int waitMs, QTextStream &out, QTextStream &err);
