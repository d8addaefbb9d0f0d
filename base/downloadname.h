#pragma once
#include <QString>

#include <functional>

namespace lorvane {

// The longest name, in UTF-8 bytes, a download is given: room is left within the
// file system's 255 for a number (" (12)") and the ".part" of the name it is
// written under meanwhile.
inline constexpr qsizetype MaxDownloadNameBytes = 200;
// The name of a download whose offered name leaves nothing usable.
inline constexpr char16_t DefaultDownloadName[] = u"下载";

// The server's file name made safe to create in the download folder: path
// separators become "_"; control and invisible formatting characters (which can
// disguise the extension) go; leading dots (which would hide the file) and the
// blanks around the name go; a long name is cut to MaxDownloadNameBytes, keeping
// a short extension. A name that ends up empty becomes DefaultDownloadName.
QString safeDownloadName(const QString &offered);

// name itself if `taken` says it is free, else the first free of "base (1).ext",
// "base (2).ext", … (the extension is what follows the last dot).
QString freeDownloadName(const QString &name, const std::function<bool(const QString &)> &taken);

// The name a download is written under until it is complete.
QString partialDownloadName(const QString &name);

// Whether path is folder itself or lies somewhere below it (paths are cleaned
// first, not resolved; an empty folder holds nothing).
bool liesWithin(const QString &path, const QString &folder);

}
