#pragma once
#include "base/bridgeports.h"
#include "launcher/launcherframe.h"

#include <QtPlugin>

#include <functional>
#include <memory>

// The web engine's side of the client lives in a module that the program loads
// once the launcher's picture is on screen: the program links no engine. This
// is all the two know of each other.

// Where the bridge listeners start looking for a port; tests pass 0 (any free port).
struct ClientPorts
{
    quint16 launcherBridge = lorvane::LauncherBridgePort;
    quint16 gameBridge = lorvane::GameBridgePort;
};

// The running client behind the launcher's picture: the web profile, the pages,
// the game window.
class EngineClient
{
public:
    virtual ~EngineClient() = default;

    // Ends the run in order: popups closed, listeners stopped, tray icon gone,
    // then the event loop ends, so the engine writes what it keeps (cookies) on
    // the way out.
    virtual void quit() = 0;
    // Shows and raises the window the player is in: the launcher, or the game
    // window, also from the tray.
    virtual void bringToFront() = 0;
    virtual void clearBrowserCache() = 0;
    // Work that must not delay the portal: run once its first load has ended.
    virtual void afterPortal(std::function<void()> task) = 0;
};

class EngineModule
{
public:
    virtual ~EngineModule() = default;

    // Starts the engine: the launcher's page goes into the frame's page area
    // (the blank page first, then the portal) and the game window is made.
    // softwareRenderer: the pages draw without OpenGL.
    virtual std::unique_ptr<EngineClient> start(const LauncherFrame &launcher, ClientPorts ports,
                                                bool softwareRenderer) = 0;
};

#define LORVANE_ENGINE_MODULE_IID "com.lorvane.Lorvane.EngineModule/1"
Q_DECLARE_INTERFACE(EngineModule, LORVANE_ENGINE_MODULE_IID)
