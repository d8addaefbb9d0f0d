/*
 * Finds the executable's folder in the GBK form of its path and compares it byte for byte with
 * another folder's GBK form; runsFromFolder converts both paths, and executableFolder cuts at the
 * separator lastSeparator finds by scanning from the path's start.
 */
#include "app/shortcutpaths.h"

#include "base/codepage.h"

namespace lorvane {

namespace {

bool isLeadByte(uchar byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool isTrailByte(uchar byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

}

qsizetype lastSeparator(const QByteArray &ansiPath, char separator)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < ansiPath.size(); ++i) {
        const uchar byte = uchar(ansiPath.at(i));
        // A lead byte with a valid trail byte after it is stepped over as one pair; a lone lead
        // byte is read as a single byte.
        if (isLeadByte(byte) && i + 1 < ansiPath.size() && isTrailByte(uchar(ansiPath.at(i + 1))))
            ++i;
        else if (byte == uchar(separator))
            found = i;
    }
    return found;
}

QByteArray executableFolder(const QByteArray &ansiExecutablePath)
{
    const qsizetype separator = lastSeparator(ansiExecutablePath, PathSeparator);
    return separator < 0 ? QByteArray() : ansiExecutablePath.left(separator);
}

bool runsFromFolder(const QString &executablePath, const QString &folder)
{
    return executableFolder(codepage::toAnsi(executablePath)) == codepage::toAnsi(folder);
}

}
