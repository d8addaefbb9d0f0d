/*
 * Makes the plugin's start the very call the tests link directly, so both paths build the client
 * alike.
 */
#include "engine/engineplugin.h"

#include "engine/client.h"
#include "engine/enginestart.h"

std::unique_ptr<EngineClient> EnginePlugin::start(const LauncherFrame &launcher, ClientPorts ports,
                                                  bool softwareRenderer)
{
    return startEngine(launcher, ports, softwareRenderer);
}
