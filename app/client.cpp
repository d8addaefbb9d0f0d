/*
 * Shows the launcher first and builds the web profile, the pages, the game window, the input
 * filters and the popups once the launcher has painted, or after two seconds if no paint comes.
 * The first of those two calls does the work and any later one returns at once. The launcher's
 * input filter serves until the first game opens; after that the game window's filter takes its
 * place. The windows and the popups ask for changes through signals, and the client moves the
 * screen between them; quit puts the parts away before the event loop ends.
 */
#include "app/client.h"

#include "app/desktopentries.h"
#include "app/popups.h"
#include "browser/profileservices.h"
#include "browser/webbrowser.h"
#include "game/gameinputfilter.h"
#include "game/gamewindow.h"
#include "launcher/launcherinputfilter.h"
#include "launcher/launcherwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineProfile>

namespace {

// Where the window system never shows the launcher (no paint comes), the
// engine starts all the same.
constexpr int PaintWaitMs = 2000;

}

Client::Client(ClientPorts ports, QObject *parent)
    : QObject(parent)
    , m_ports(ports)
    , m_launcher(std::make_unique<LauncherWindow>(ports.launcherBridge))
{
    connect(m_launcher.get(), &LauncherWindow::gameRequested, this, &Client::showGame);
    connect(m_launcher.get(), &LauncherWindow::quitRequested, this, &Client::quit);
}

Client::~Client() = default;

void Client::start()
{
    // The launcher is prepared for OpenGL only when the scene graph does not draw in software.
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
        m_launcher->prepareForOpenGL();
    m_launcher->installEventFilter(this);
    // The timer is armed before the window is shown, so a paint that never arrives still starts
    // the engine.
    QTimer::singleShot(PaintWaitMs, this, &Client::startEngine);
    m_launcher->show();
}

bool Client::eventFilter(QObject *watched, QEvent *event)
{
    // The paint is on screen once the event loop comes back.
    if (watched == m_launcher.get() && event->type() == QEvent::Paint)
        QTimer::singleShot(0, this, &Client::startEngine);
    return QObject::eventFilter(watched, event);
}

void Client::startEngine()
{
    // Both the paint and the timer call this. The profile made on the first call makes every later
    // call return.
    if (m_profile)
        return;
    // With the filter gone, later paints of the launcher queue no more calls.
    m_launcher->removeEventFilter(this);
    m_profile = new QWebEngineProfile(QStringLiteral("Lorvane"), this);
    attachProfileServices(m_profile);
    m_launcher->attachPage(m_profile);
    m_game = std::make_unique<GameWindow>(m_profile, m_ports.gameBridge);
    m_launcherFilter = new LauncherInputFilter(m_launcher->browser(), this);
    m_gameFilter = new GameInputFilter(m_game.get(), m_game->browser(), this);
    // The filter is installed on the application object, so it sees the events of every object,
    // not only the launcher's.
    qApp->installEventFilter(m_launcherFilter);
    connect(m_gameFilter, &GameInputFilter::keyAction, m_game.get(), &GameWindow::runKeyAction);
    connect(m_game.get(), &GameWindow::launcherRequested, this, &Client::onLauncherRequested);
    connect(m_game.get(), &GameWindow::quitRequested, this, &Client::quit);
    m_popups = std::make_unique<Popups>(m_profile);
    m_popups->serve(m_launcher->browser()->page());
    m_popups->serve(m_game->browser()->page());
    connect(m_popups.get(), &Popups::gameRequested, this, &Client::onPopupHandOff);
    installDesktopEntries();
    emit ready();
}

void Client::showGame(const QString &gameUrl)
{
    // The page is asked for first; showing the window follows.
    m_game->openGame(gameUrl);
    // The game window's filter takes over for the rest of the run, also while
    // the launcher is in front again.
    if (m_launcherFilter) {
        // This branch runs on the first game only: the filter pointer is then null, and the game
        // filter stays installed when later games open.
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
    // The game window is already shown before the launcher steps aside.
    m_launcher->stepAside();
}

void Client::bringToFront()
{
    QWidget *front = m_launcher.get();
    // The game window is chosen only while a game is open and the launcher is hidden; in every
    // other case the launcher comes forward, even when the game window exists.
    if (m_game && m_game->gameOpen() && !m_launcher->isVisible()) {
        m_game->showFromTray();
        front = m_game.get();
    }
    // Only the minimised bit is cleared, so a maximised or full-screen state stays as it was.
    front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    front->show();
    front->raise();
    front->activateWindow();
}

void Client::onLauncherRequested()
{
    m_launcher->show();
    m_launcher->loadPortal();
}

void Client::quit()
{
    // The popups and the game window exist only after startEngine. The launcher exists from
    // construction, so it needs no check.
    if (m_popups)
        m_popups->closeAll();
    m_launcher->stopBridge();
    if (m_game)
        m_game->leaveGame();
    QCoreApplication::exit(0);
}
