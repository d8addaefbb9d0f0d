#pragma once
#include <QByteArray>
#include <QString>

// The bridge's replies, as the bytes that go on the wire: nothing is added
// (no terminator, line break or length).
namespace lorvane::replies {

// The cross-domain policy that browser plug-ins ask for before opening a socket.
QByteArray policy();
// "count:" and the number of open connections.
QByteArray count(qsizetype connections);
// "服务器：" and the command, in the 8-bit code page.
QByteArray echo(const QString &command);

}
