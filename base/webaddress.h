#pragma once
#include <QLatin1String>
#include <QString>
#include <QStringView>

namespace lorvane {

// The empty page a window shows while it has nothing else to show.
inline constexpr QLatin1String BlankPage("about:blank");

// What the game window's reload leaves alone: the blank page it shows after a
// return to the launcher, and any address that merely mentions it.
bool isBlankLocation(const QString &location);

// True for an empty address and for one that starts with "http://" or "https://"
// (scheme letters compared in ASCII without case). Addresses from outside (the
// bridge, hand-off addresses from any frame of the portal) are only followed when
// they are web addresses: never script, file or data addresses.
bool isWebAddress(QStringView address);

}
