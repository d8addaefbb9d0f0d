#pragma once
#include "engine/enginemodule.h"

// What the module's entry does, for the tests that link the engine instead of
// loading it: sets the pages' renderer, then makes the client.
std::unique_ptr<EngineClient> startEngine(const LauncherFrame &launcher, ClientPorts ports, bool softwareRenderer);
