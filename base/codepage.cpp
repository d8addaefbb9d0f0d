#include "base/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace lorvane::codepage {

namespace {

// Unicode's default-ignorable code points. The converter drops those that GBK
// cannot hold instead of writing '?', which would make a reply shorter than its text.
bool isDefaultIgnorable(char32_t c)
{
    return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160)
        || (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F)
        || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164
        || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8)
        || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// The converters keep an unfinished sequence at the end (a high surrogate, a
// lead byte) waiting for more and never write it. A U+0000 after the text makes
// them settle it as they do inside a text: '?' and U+FFFD. The U+0000 is taken off again.
QByteArray encode(QStringView text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Default);
    QByteArray bytes = encoder(text.toString() + QChar(0));
    bytes.chop(1);
    return bytes;
}

}

QByteArray toAnsi(const QString &text)
{
    QByteArray bytes;
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        const qsizetype width = c > 0xFFFF ? 2 : 1;
        if (isDefaultIgnorable(c)) {
            bytes += encode(QStringView(text).mid(plainFrom, i - plainFrom));
            const QByteArray one = encode(QStringView(text).mid(i, width));
            bytes += one.isEmpty() ? QByteArray("?") : one;
            plainFrom = i + width;
        }
        i += width;
    }
    bytes += encode(QStringView(text).mid(plainFrom));
    return bytes;
}

QString fromAnsi(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Default);
    QString text = decoder(bytes + '\0');
    text.chop(1);
    return text;
}

}
