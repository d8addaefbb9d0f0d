#pragma once
#include <QtGlobal>

// The ports the two bridge listeners bind on 127.0.0.1. Each moves up by one for
// every port that cannot be bound and is never reset, so after a start it holds
// the port in use. GUI thread only.
namespace lorvane {

extern quint16 LauncherBridgePort;
extern quint16 GameBridgePort;

}
