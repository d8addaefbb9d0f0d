#pragma once
#include "engine/enginemodule.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class GameInputFilter;
class GameWindow;
class LauncherInputFilter;
class LauncherPage;
class Popups;
class QWebEngineProfile;

// The running client: the web profile, the launcher's page, the game window,
// the popups and the application-wide input filters. The windows know nothing
// of each other; the client hands the screen from one to the other when they
// ask.
class Client : public QObject, public EngineClient
{
    Q_OBJECT
public:
    // The launcher's picture is on screen: its page goes into the frame.
    Client(const LauncherFrame &launcher, ClientPorts ports, QObject *parent = nullptr);
    ~Client() override;

    void quit() override;
    void bringToFront() override;
    void clearBrowserCache() override;
    void afterPortal(std::function<void()> task) override;

    // The launcher has stepped aside: the game window takes over with gameUrl.
    void showGame(const QString &gameUrl);

    LauncherPage *launcher() const { return m_launcher.get(); }
    GameWindow *game() const { return m_game.get(); }
    Popups *popups() const { return m_popups.get(); }

private:
    void onLauncherRequested();
    void onPopupHandOff(const QString &gameUrl);
    void onPortalSettled();

    QWidget *const m_launcherWindow;
    // Destroyed after the pages (it is a child object; they are members), as
    // the engine requires of a profile and its pages.
    QWebEngineProfile *m_profile = nullptr;
    std::unique_ptr<LauncherPage> m_launcher;
    std::unique_ptr<GameWindow> m_game;
    // Goes first: the pages opened from the windows' pages.
    std::unique_ptr<Popups> m_popups;
    LauncherInputFilter *m_launcherFilter = nullptr;
    GameInputFilter *m_gameFilter = nullptr;
    bool m_portalSettled = false;
    std::vector<std::function<void()>> m_afterPortal;
};
