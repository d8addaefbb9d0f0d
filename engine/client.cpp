#include "engine/client.h"

#include "browser/profileservices.h"
#include "browser/webbrowser.h"
#include "controls/bringforward.h"
#include "engine/popups.h"
#include "game/gameinputfilter.h"
#include "game/gamewindow.h"
#include "launcher/launcherinputfilter.h"
#include "launcher/launcherpage.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWidget>

namespace {

// A page's first paint follows its load within a few frames: work that would
// compete with it waits this long.
constexpr int AfterLoadMs = 500;

}

Client::Client(const LauncherFrame &launcher, ClientPorts ports, QObject *parent)
    : QObject(parent)
    , m_launcherWindow(launcher.window)
    , m_profile(new QWebEngineProfile(QStringLiteral("Lorvane"), this))
{
    attachProfileServices(m_profile);
    m_launcher = std::make_unique<LauncherPage>(launcher, m_profile, ports.launcherBridge);
    connect(m_launcher.get(), &LauncherPage::gameRequested, this, &Client::showGame);
    connect(m_launcher.get(), &LauncherPage::portalSettled, this, &Client::onPortalSettled);
    m_game = std::make_unique<GameWindow>(m_profile, ports.gameBridge);
    m_launcherFilter = new LauncherInputFilter(m_launcher->browser(), this);
    m_gameFilter = new GameInputFilter(m_game.get(), m_game->browser(), this);
    qApp->installEventFilter(m_launcherFilter);
    connect(m_gameFilter, &GameInputFilter::keyAction, m_game.get(), &GameWindow::runKeyAction);
    connect(m_game.get(), &GameWindow::launcherRequested, this, &Client::onLauncherRequested);
    connect(m_game.get(), &GameWindow::quitRequested, this, &Client::quit);
    // The launcher's page gives its process back once the game's page is on
    // screen: the process's ending would slow the game's load and first paint.
    connect(m_game.get(), &GameWindow::gamePageLoaded, this, [this] {
        QTimer::singleShot(AfterLoadMs, m_launcher.get(), &LauncherPage::releasePage);
    });
    m_popups = std::make_unique<Popups>(m_profile);
    m_popups->serve(m_launcher->browser()->page());
    m_popups->serve(m_game->browser()->page());
    connect(m_popups.get(), &Popups::gameRequested, this, &Client::onPopupHandOff);
    // A new page process and a window's first showing cost the first hand-off
    // more than the rest of it.
    afterPortal([game = m_game.get()] { game->warmUp(); });
}

Client::~Client() = default;

void Client::showGame(const QString &gameUrl)
{
    // The page is asked for first; showing the window follows.
    m_game->openGame(gameUrl);
    // The game window's filter takes over for the rest of the run, also while
    // the launcher is in front again.
    if (m_launcherFilter) {
        qApp->removeEventFilter(m_launcherFilter);
        delete m_launcherFilter;
        m_launcherFilter = nullptr;
        qApp->installEventFilter(m_gameFilter);
    }
    m_game->show();
}

void Client::onPopupHandOff(const QString &gameUrl)
{
    showGame(gameUrl);
    m_launcher->stepAside();
}

void Client::bringToFront()
{
    QWidget *front = m_launcherWindow;
    if (m_game->gameOpen() && !m_launcherWindow->isVisible()) {
        m_game->showFromTray();
        front = m_game.get();
    }
    bringForward(front);
}

void Client::clearBrowserCache()
{
    m_launcher->clearBrowserCache();
}

void Client::afterPortal(std::function<void()> task)
{
    if (m_portalSettled)
        task();
    else
        m_afterPortal.push_back(std::move(task));
}

void Client::onPortalSettled()
{
    // The work waits until the portal is on screen.
    QTimer::singleShot(AfterLoadMs, this, [this] {
        m_portalSettled = true;
        for (const auto &task : std::exchange(m_afterPortal, {}))
            task();
    });
}

void Client::onLauncherRequested()
{
    m_launcherWindow->show();
    m_launcher->loadPortal();
}

void Client::quit()
{
    m_popups->closeAll();
    m_launcher->stopBridge();
    m_game->leaveGame();
    QCoreApplication::exit(0);
}
