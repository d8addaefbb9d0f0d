/*
 * Converts QString to and from GBK bytes through Qt's string converters, a fresh one per call,
 * with default flags.
 */
#include "shell/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace lorvane::codepage {

QByteArray toAnsi(const QString &text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Default);
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

QString fromAnsi(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Default);
    QString text = decoder.decode(bytes);
    return text;
}

}
