/*
 * Makes a server-offered file name usable in the download folder and picks a free name beside
 * existing files. safeDownloadName filters characters, strips leading dots and blanks, and cuts
 * long names by UTF-8 bytes with cutToBytes, keeping the extension extensionStart finds.
 * freeDownloadName numbers a taken name, and liesWithin compares cleaned paths as text.
 */
#include "base/downloadname.h"

#include <QDir>

namespace lorvane {

namespace {

// Extensions longer than this are rather part of the name when it is cut.
constexpr qsizetype MaxKeptExtension = 16;

bool dropped(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format
        || category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned;
}

// The longest start of text that fits in maxBytes of UTF-8, whole characters only.
QString cutToBytes(const QString &text, qsizetype maxBytes)
{
    QString kept;
    qsizetype bytes = 0;
    for (char32_t c : text.toUcs4()) {
        // UTF-8 length of the code point: one byte below 0x80, two below 0x800, three below
        // 0x10000, else four.
        const qsizetype size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

qsizetype extensionStart(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts no extension, so ".bashrc" has none and its extension start is the
    // name's end.
    return dot > 0 ? dot : name.size();
}

}

QString safeDownloadName(const QString &offered)
{
    QString name;
    for (char32_t c : offered.toUcs4()) {
        if (c == U'/' || c == U'\\')
            name += QLatin1Char('_');
        else if (!dropped(c))
            name += QString::fromUcs4(&c, 1);
    }
    qsizetype start = 0;
    // Leading dots and white space are skipped together, so ". .name" becomes "name"; trimmed()
    // then removes trailing blanks.
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    name = name.mid(start).trimmed();

    if (name.toUtf8().size() > MaxDownloadNameBytes) {
        const qsizetype dot = extensionStart(name);
        QString extension = name.mid(dot);
        if (extension.size() > MaxKeptExtension)
            extension.clear();
        const QString base = extension.isEmpty() ? name : name.left(dot);
        // Example: a 250-byte name ending in ".zip" keeps ".zip" and its base is cut to 196 bytes.
        // An extension over 16 UTF-16 units is dropped, and the whole name is cut instead.
        name = cutToBytes(base, MaxDownloadNameBytes - extension.toUtf8().size()).trimmed() + extension;
    }
    return name.isEmpty() ? QString::fromUtf16(DefaultDownloadName) : name;
}

QString freeDownloadName(const QString &name, const std::function<bool(const QString &)> &taken)
{
    if (!taken(name))
        return name;
    const qsizetype dot = extensionStart(name);
    const QString base = name.left(dot);
    const QString extension = name.mid(dot);
    // Ends only when taken reports a candidate free; "a.txt" tries "a (1).txt", "a (2).txt" and so
    // on.
    for (int number = 1;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base, QString::number(number), extension);
        if (!taken(candidate))
            return candidate;
    }
}

QString partialDownloadName(const QString &name)
{
    return name + QStringLiteral(".part");
}

bool liesWithin(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    if (cleanPath == cleanFolder)
        return true;
    // The trailing slash keeps "/dl" from holding "/dl2/x"; cleanPath leaves "/" as it is, so no
    // second slash is added.
    const QString prefix = cleanFolder.endsWith(QLatin1Char('/')) ? cleanFolder : cleanFolder + QLatin1Char('/');
    return cleanPath.startsWith(prefix);
}

}
