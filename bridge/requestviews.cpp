/*
 * Reads a request's raw bytes in two ways: as code-page text trimmed of control and blank
 * characters at both ends, or as UTF-16 units built from byte pairs, low byte first. commandBytes
 * writes a string back in that same pairing.
 */
#include "bridge/requestviews.h"

#include "base/codepage.h"

#include <QtEndian>

namespace lorvane {

namespace {

bool isControlOrBlank(QChar c)
{
    // Every unit up to space counts, so NUL, tabs and line ends are trimmed alike.
    return c.unicode() <= 0x20;
}

}

QString policyView(const QByteArray &request)
{
    const QString text = codepage::fromAnsi(request);
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isControlOrBlank(text.at(begin)))
        ++begin;
    while (end > begin && isControlOrBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

QString commandView(const QByteArray &request)
{
    // Five bytes give two units, and the fifth byte is dropped.
    const qsizetype units = request.size() / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(request.constData() + 2 * i));
    return text;
}

QByteArray commandBytes(const QString &command)
{
    QByteArray bytes(command.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < command.size(); ++i)
        qToLittleEndian<quint16>(command.at(i).unicode(), bytes.data() + 2 * i);
    return bytes;
}

}
