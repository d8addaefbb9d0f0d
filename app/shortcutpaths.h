#pragma once
#include <QByteArray>
#include <QString>

// Path logic of the desktop shortcut, on the 8-bit (GBK) form of the paths.
namespace lorvane {

inline constexpr char PathSeparator = '/';

// The index of the last separator byte that stands for itself, -1 when there is
// none. A byte with the separator's value that is the second byte of a GBK
// double-byte character is part of that character, so the path is read from
// its start to know where characters begin.
qsizetype lastSeparator(const QByteArray &ansiPath, char separator);

// The bytes before the executable path's last separator; empty when it has none.
QByteArray executableFolder(const QByteArray &ansiExecutablePath);

// Whether the executable lies in folder (given without a trailing separator)
// itself: the two 8-bit paths compared byte for byte, letter case counting.
bool runsFromFolder(const QString &executablePath, const QString &folder);

}
