/*
 * Defines the two mutable bridge port variables with their starting values.
 */
#include "bridge/bridgeports.h"

namespace lorvane {

quint16 LauncherBridgePort = 3581;
quint16 GameBridgePort = 10803;

}
