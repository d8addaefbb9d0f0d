#pragma once
#include "bridge/bridgeports.h"

#include <QObject>

#include <memory>

class GameInputFilter;
class GameWindow;
class LauncherInputFilter;
class LauncherWindow;
class TerminationSignals;
class QWebEngineProfile;

// Where the bridge listeners start looking for a port; tests pass 0 (any free port).
struct ClientPorts
{
    quint16 launcherBridge = lorvane::LauncherBridgePort;
    quint16 gameBridge = lorvane::GameBridgePort;
};

// The running client: the web profile, both windows and the application-wide
// input filters. The windows know nothing of each other; the client hands the
// screen from one to the other when they ask.
class Client : public QObject
{
    Q_OBJECT
public:
    explicit Client(ClientPorts ports = {}, QObject *parent = nullptr);
    ~Client() override;

    // Shows the launcher and makes the desktop entries.
    void start();
    // Ends the run in order: listeners stopped, tray icon gone, then the event
    // loop ends, so the engine writes what it keeps (cookies) on the way out.
    void quit();

    // Shows and raises the window the player is in: the launcher, or the game
    // window, also from the tray.
    void bringToFront();
    // The launcher has stepped aside: the game window takes over with gameUrl.
    void showGame(const QString &gameUrl);

    LauncherWindow *launcher() const { return m_launcher.get(); }
    GameWindow *game() const { return m_game.get(); }

private:
    void onLauncherRequested();

    // Destroyed after the windows (it is a child object; they are members), as
    // the engine requires of a profile and its pages.
    QWebEngineProfile *const m_profile;
    std::unique_ptr<LauncherWindow> m_launcher;
    std::unique_ptr<GameWindow> m_game;
    LauncherInputFilter *m_launcherFilter = nullptr;
    GameInputFilter *m_gameFilter = nullptr;
};
