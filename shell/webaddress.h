#pragma once
#include <QStringView>

namespace lorvane {

// True for an empty address and for one that starts with "http://" or "https://"
// (scheme letters compared in ASCII without case). Addresses from outside (the
// bridge, hand-off addresses from any frame of the portal) are only followed when
// they are web addresses: never script, file or data addresses.
bool isWebAddress(QStringView address);

}
