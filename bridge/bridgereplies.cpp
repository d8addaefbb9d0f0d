/*
 * Builds the three replies as raw bytes: a fixed policy document, a "count:" line and a prefixed
 * echo.
 */
#include "bridge/bridgereplies.h"

#include "base/codepage.h"

namespace lorvane::replies {

namespace {

// "服务器：" as the client's 8-bit text.
constexpr char EchoPrefix[] = "\xB7\xFE\xCE\xF1\xC6\xF7\xA3\xBA";

}

QByteArray policy()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" ?> <cross-domain-policy> "
                             "<allow-access-from domain=\"*\" to-ports=\"*\"/> "
                             "</cross-domain-policy>");
}

QByteArray count(qsizetype connections)
{
    // Three open connections give the reply "count:3".
    return "count:" + QByteArray::number(connections);
}

QByteArray echo(const QString &command)
{
    // The prefix is decoded into text, joined to the command and encoded back in one step, so the
    // command's characters go out in the same 8-bit code page.
    return codepage::toAnsi(codepage::fromAnsi(QByteArray(EchoPrefix)) + command);
}

}
