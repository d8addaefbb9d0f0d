#pragma once
#include <QLatin1String>
#include <QStringView>

namespace lorvane {

// The empty page a window shows while it has nothing else to show.
inline constexpr QLatin1String BlankPage("about:blank");

// True for an empty address and for one that starts with "http://" or "https://"
// (scheme letters compared in ASCII without case). Addresses from outside (the
// bridge, hand-off addresses from any frame of the portal) are only followed when
// they are web addresses: never script, file or data addresses.
bool isWebAddress(QStringView address);

}
