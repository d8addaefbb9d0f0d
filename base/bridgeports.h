#pragma once
#include <QtGlobal>

// The ports the two bridge listeners try first on 127.0.0.1; each listener moves
// up from there past ports that are taken.
namespace lorvane {

inline constexpr quint16 LauncherBridgePort = 3581;
inline constexpr quint16 GameBridgePort = 10803;

}
