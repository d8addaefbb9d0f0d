#include "game/gamewindow.h"

#include "base/debuglog.h"
#include "base/webaddress.h"
#include "bridge/bridgelistener.h"
#include "browser/pageguard.h"
#include "browser/pagesound.h"
#include "browser/pagezoom.h"
#include "browser/webbrowser.h"
#include "game/framehittest.h"
#include "game/gamebar.h"
#include "game/offscreenrehearsal.h"
#include "game/windowgeometry.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineSettings>

#include <algorithm>

using lorvane::BlankPage;

namespace {

// The strip of the window itself that the panels leave uncovered: the frame.
constexpr int Padding = 2;

// What the page area shows until a game's page has drawn.
const QColor PageAreaColour(0x80, 0x00, 0x80);

}

GameWindow::GameWindow(QWebEngineProfile *profile, quint16 bridgePort, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_drag(this)
{
    createLayout();
    m_browser = new WebBrowser(profile, m_pageArea);
    m_browser->setObjectName(QStringLiteral("browser"));
    connect(m_browser, &WebBrowser::documentLoaded, this, &GameWindow::onDocumentLoaded);
    connect(m_browser, &WebBrowser::leaveAllowed, this, &GameWindow::stepAside);
    // A game page that closes its window asks for what the exit button does.
    connect(m_browser, &WebBrowser::closeRequested, this, [this] {
        if (m_gameOpen && isVisible() && !lorvane::isBlankLocation(m_browser->location()))
            onExitClicked();
    });
    m_browser->zoom()->rememberAs(QStringLiteral("game"));
    m_rehearsal = new OffscreenRehearsal(this, m_browser);
    m_sound = new PageSound(m_browser->page(), this, this);
    m_browser->page()->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    connect(m_browser->page(), &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        request.accept();
        m_pageFullScreen = request.toggleOn();
        setFullScreen(request.toggleOn());
    });
    auto *guard = new PageGuard(m_browser, m_pageArea, Qt::black, this);
    connect(guard, &PageGuard::retryRequested, this, &GameWindow::onRetryRequested);
    m_tray = new GameTray(this);
    m_sound->setPlayerMuted(m_tray->muted());
    connect(m_tray, &GameTray::mutedChanged, m_sound, &PageSound::setPlayerMuted);
    connect(m_tray, &GameTray::showRequested, this, &GameWindow::showFromTray);
    connect(m_tray, &GameTray::exitRequested, this, &GameWindow::onExitClicked);
    m_bridge = new BridgeListener(lorvane::BridgeRole::Game, bridgePort, this);
    m_bridge->setObjectName(QStringLiteral("bridge"));
    connect(m_bridge, &BridgeListener::tipRequested, m_tray, &GameTray::applyTip);

    const QScreen *screen = QGuiApplication::primaryScreen();
    m_workArea = screen->availableGeometry();
    resize(lorvane::normalSize(m_workArea.size()));
    // Centred on the screen until the first game applies a mode.
    move(screen->geometry().center() - rect().center());
}

void GameWindow::createLayout()
{
    setWindowTitle(QStringLiteral("Lorvane"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
    setContentsMargins(Padding, Padding, Padding, Padding);
    // The pointer's shape over the frame strip follows it.
    setMouseTracking(true);

    m_bar = new GameBar(this);
    connect(m_bar, &GameBar::backClicked, this, &GameWindow::onBackClicked);
    connect(m_bar, &GameBar::reloadClicked, this, [this] { m_browser->refresh(); });
    connect(m_bar, &GameBar::trayClicked, this, &GameWindow::hideToTray);
    connect(m_bar, &GameBar::minimiseClicked, this, &GameWindow::showMinimized);
    connect(m_bar, &GameBar::sizeClicked, this, [this] { setWindowMode(Mode::Toggle); });
    connect(m_bar, &GameBar::exitClicked, this, &GameWindow::onExitClicked);
    for (QWidget *dragArea : m_bar->dragAreas())
        dragArea->installEventFilter(this);
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_pageArea->setAutoFillBackground(true);
    setPageAreaColour(PageAreaColour);
    // The frame's sizing cursors stop at the page.
    m_pageArea->setCursor(Qt::ArrowCursor);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The frame sizes the window freely: the bar's buttons may be cut off in a
    // narrow window, as the page is.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_bar);
    layout->addWidget(m_pageArea, 1);
}

void GameWindow::setPageAreaColour(const QColor &colour)
{
    m_pageArea->setPalette(QPalette(colour));
}

void GameWindow::openGame(const QString &url)
{
    setPageAreaColour(PageAreaColour);
    m_rehearsal->end();
    m_browser->navigate(url);
    m_gameOpen = true;
    setWindowMode(url.contains(QLatin1String("windowsize=max")) ? Mode::Maximised : Mode::Normal);
    m_tray->setVisible(true);
    m_bridge->start();
}

void GameWindow::warmUp()
{
    if (!m_gameOpen && m_browser->location().isEmpty())
        m_rehearsal->start();
}

void GameWindow::setWindowMode(Mode mode)
{
    if (mode == Mode::Toggle)
        mode = m_maximised ? Mode::Normal : Mode::Maximised;
    m_maximised = mode == Mode::Maximised;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Only the compositor places and maximises windows there, and a window
        // it holds maximised must keep the size it was given.
        if (m_maximised)
            setWindowState(windowState() | Qt::WindowMaximized);
        else if (windowState().testFlag(Qt::WindowMaximized))
            setWindowState(windowState() & ~Qt::WindowMaximized);
        else
            resize(lorvane::normalSize(m_workArea.size()));
        fitPage();
        return;
    }
    // The platform's own maximised state would keep the window system from
    // applying the sizes.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    if (m_maximised) {
        setGeometry(m_workArea);
    } else {
        resize(lorvane::normalSize(m_workArea.size()));
        move(lorvane::normalPosition(m_workArea, size()));
    }
    fitPage();
}

void GameWindow::fitPage()
{
    // The page's own right and bottom edges are clipped by the panel.
    m_browser->resize(m_pageArea->width() + 6, m_pageArea->height() + 6);
}

void GameWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPage();
}

void GameWindow::onDocumentLoaded(const QString &url)
{
    if (!m_gameOpen)
        return;
    // Hidden while the window was left, so that its last frame never shows again.
    if (!lorvane::isBlankLocation(url)) {
        m_browser->setVisible(true);
        emit gamePageLoaded();
    }
    m_browser->setFocus();
    m_browser->clearBodyBorderWidth();
    // Guarded by the bar itself: a read still pending when the window goes is
    // answered while the window's children are being deleted.
    m_browser->readDocumentTitle(m_bar, [bar = m_bar](const QString &text) { bar->setTitle(text); });
}

// The address that failed: a load stopped before it began leaves the page
// on the one before it.
void GameWindow::onRetryRequested(const QUrl &address)
{
    const QString location = address.isEmpty() ? m_browser->location() : address.toString(QUrl::FullyEncoded);
    if (!lorvane::isBlankLocation(location))
        m_browser->navigate(location);
}

void GameWindow::hideToTray()
{
    if (!isVisible())
        return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Hidden with no icon to come back by, the game would be out of the player's reach.
        qCInfo(lcWindow).noquote() << QStringLiteral(u"隐藏到托盘：没有通知区域，窗口改为最小化");
        showMinimized();
        return;
    }
    hide();
    m_tray->showHiddenNotice();
}

void GameWindow::showFromTray()
{
    if (!isVisible())
        show();
    if (isMinimized())
        showMaximized();
}

void GameWindow::refreshGame()
{
    if (!lorvane::isBlankLocation(m_browser->location()))
        m_browser->refresh();
}

void GameWindow::runKeyAction(lorvane::GameKeyAction action)
{
    switch (action) {
    case lorvane::GameKeyAction::RefreshGame: refreshGame(); break;
    case lorvane::GameKeyAction::HideToTray: hideToTray(); break;
    case lorvane::GameKeyAction::ShowFromTray: showFromTray(); break;
    case lorvane::GameKeyAction::ToggleFullScreen: toggleFullScreen(); break;
    case lorvane::GameKeyAction::ExitFullScreen: exitFullScreen(); break;
    case lorvane::GameKeyAction::None: break;
    }
}

void GameWindow::setFullScreen(bool on)
{
    if (on == isFullScreen())
        return;
    m_bar->setVisible(!on);
    const int padding = on ? 0 : Padding;
    setContentsMargins(padding, padding, padding, padding);
    if (on) {
        // The window system's full-screen state where a window manager keeps
        // one; the screen's size where none does.
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            setGeometry(screen()->geometry());
        showFullScreen();
    } else {
        showNormal();
        setWindowMode(m_maximised ? Mode::Maximised : Mode::Normal);
    }
}

// F11 as in a browser; a page that filled the screen itself is asked to stop.
void GameWindow::toggleFullScreen()
{
    if (m_pageFullScreen)
        m_browser->page()->triggerAction(QWebEnginePage::ExitFullScreen);
    else
        setFullScreen(!isFullScreen());
}

void GameWindow::exitFullScreen()
{
    if (m_pageFullScreen)
        m_browser->page()->triggerAction(QWebEnginePage::ExitFullScreen);
    else
        setFullScreen(false);
}

// The page's leave prompt comes first: a player who stays keeps the game as it is.
void GameWindow::onBackClicked()
{
    m_browser->askToLeave();
}

void GameWindow::stepAside()
{
    m_browser->leaveTo(BlankPage);
    // The old game's last frame never shows again; the window, if F9 brings it
    // back, shows the blank page's white.
    m_browser->hide();
    setPageAreaColour(Qt::white);
    hide();
    m_tray->setVisible(false);
    emit launcherRequested();
}

void GameWindow::onExitClicked()
{
    const auto answer = QMessageBox::question(this, QStringLiteral(u"呜呜呜。。。"),
                                              QStringLiteral(u"亲，确定要退出游戏吗？"),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    m_browser->stopNavigation();
    close();
    leaveGame();
    emit quitRequested();
}

void GameWindow::leaveGame()
{
    m_browser->leaveTo(BlankPage);
    m_tray->setVisible(false);
    m_bridge->stop();
}

// The 2-pixel strip of the window itself sizes it.
bool GameWindow::onFrameStrip(QPointF position) const
{
    const QPoint point = position.toPoint();
    return rect().contains(point) && !contentsRect().contains(point);
}

void GameWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_maximised || !onFrameStrip(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->globalPosition().toPoint();
    m_drag.begin(lorvane::frameGesture(lorvane::frameHitTest(at, frameGeometry())), at);
}

void GameWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->globalPosition().toPoint();
    if (m_drag.follow(at))
        return;
    const bool sizes = !m_maximised && onFrameStrip(event->position());
    setCursor(sizes ? lorvane::hitCursor(lorvane::frameHitTest(at, frameGeometry())) : Qt::ArrowCursor);
}

void GameWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.end();
    QWidget::mouseReleaseEvent(event);
}

bool GameWindow::dragsWindow(const QObject *object) const
{
    const QList<QWidget *> areas = m_bar->dragAreas();
    return std::find(areas.cbegin(), areas.cend(), object) != areas.cend();
}

// The bar's pictures and its title drag the window and toggle its size.
bool GameWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!dragsWindow(watched))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !m_maximised)
            m_drag.begin({true, {}}, mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        return m_drag.follow(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    case QEvent::MouseButtonRelease:
        m_drag.end();
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            setWindowMode(Mode::Toggle);
        return true;
    default:
        return false;
    }
}
