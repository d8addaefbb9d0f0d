#include "game/gamewindow.h"

#include "bridge/bridgelistener.h"
#include "game/windowgeometry.h"
#include "shell/pageguard.h"
#include "shell/webaddress.h"
#include "shell/webbrowser.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

using lorvane::BlankPage;

namespace {

// The strip of the window itself that the panels leave uncovered: the frame.
constexpr int Padding = 2;

}

GameWindow::GameWindow(QWebEngineProfile *profile, quint16 bridgePort, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_drag(this)
{
    createLayout();
    m_browser = new WebBrowser(profile, m_pageArea);
    m_browser->setObjectName(QStringLiteral("browser"));
    connect(m_browser, &WebBrowser::documentLoaded, this, &GameWindow::onDocumentLoaded);
    auto *guard = new PageGuard(m_browser, m_pageArea, Qt::black, this);
    connect(guard, &PageGuard::retryRequested, this, &GameWindow::onRetryRequested);
    createTray();
    m_bridge = new BridgeListener(lorvane::BridgeRole::Game, bridgePort, this);
    m_bridge->setObjectName(QStringLiteral("bridge"));
    connect(m_bridge, &BridgeListener::tipRequested, this, &GameWindow::onTipRequested);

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

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setAutoFillBackground(true);
    bar->setPalette(QPalette(Qt::black));
    bar->setFixedHeight(45);
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_pageArea->setAutoFillBackground(true);
    m_pageArea->setPalette(QPalette(QColor(0x80, 0x00, 0x80)));
    // The frame's sizing cursors stop at the panels.
    bar->setCursor(Qt::ArrowCursor);
    m_pageArea->setCursor(Qt::ArrowCursor);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The frame sizes the window freely: the bar's buttons may be cut off in a
    // narrow window, as the page is.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(bar);
    layout->addWidget(m_pageArea, 1);
    createBar(bar);
}

void GameWindow::openGame(const QString &url)
{
    m_browser->navigate(url);
    m_gameOpen = true;
    setWindowMode(url.contains(QLatin1String("windowsize=max")) ? Mode::Maximised : Mode::Normal);
    m_trayIcon->setVisible(true);
    m_bridge->start();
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
    if (!lorvane::isBlankLocation(url))
        m_browser->setVisible(true);
    m_browser->setFocus();
    m_browser->clearBodyBorderWidth();
    // Guarded by the label itself: a read still pending when the window goes is
    // answered while the window's children are being deleted.
    m_browser->readDocumentTitle(m_title, [title = m_title](const QString &text) {
        title->setText(text);
        title->adjustSize();
    });
}

void GameWindow::onRetryRequested()
{
    const QString location = m_browser->location();
    if (!lorvane::isBlankLocation(location))
        m_browser->navigate(location);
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
    case lorvane::GameKeyAction::None: break;
    }
}

void GameWindow::onBackClicked()
{
    m_browser->navigate(BlankPage);
    m_browser->hide();
    hide();
    m_trayIcon->setVisible(false);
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
    m_browser->navigate(BlankPage);
    m_trayIcon->setVisible(false);
    m_bridge->stop();
}
