#pragma once
#include "bridge/bridgeports.h"

#include <QObject>

#include <memory>

class GameInputFilter;
class GameWindow;
class LauncherInputFilter;
class LauncherWindow;
class Popups;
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
//
// The launcher's picture is on screen before the engine starts: the profile,
// the pages and the game window follow the launcher's first paint.
class Client : public QObject
{
    Q_OBJECT
public:
    explicit Client(ClientPorts ports = {}, QObject *parent = nullptr);
    ~Client() override;

    // Shows the launcher's picture; the engine, the pages, the game window and
    // the desktop entries follow its first paint, then ready() is emitted.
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
    // None until ready().
    GameWindow *game() const { return m_game.get(); }
    // None until ready().
    Popups *popups() const { return m_popups.get(); }

signals:
    // The engine runs, the launcher's page is on its way and the game window exists.
    void ready();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startEngine();
    void onLauncherRequested();
    void onPopupHandOff(const QString &gameUrl);

    const ClientPorts m_ports;
    // Destroyed after the windows (it is a child object; they are members), as
    // the engine requires of a profile and its pages.
    QWebEngineProfile *m_profile = nullptr;
    std::unique_ptr<LauncherWindow> m_launcher;
    std::unique_ptr<GameWindow> m_game;
    // Goes first: the pages opened from the windows' pages.
    std::unique_ptr<Popups> m_popups;
    LauncherInputFilter *m_launcherFilter = nullptr;
    GameInputFilter *m_gameFilter = nullptr;
};
