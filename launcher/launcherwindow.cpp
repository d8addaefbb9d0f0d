#include "launcher/launcherwindow.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"
#include "base/codepage.h"
#include "base/debuglog.h"
#include "base/webaddress.h"
#include "browser/pageguard.h"
#include "browser/pagezoom.h"
#include "browser/webbrowser.h"
#include "launcher/handoff.h"
#include "launcher/launcherhittest.h"
#include "launcher/siteurls.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>

#include <ctime>

using namespace lorvane;

LauncherWindow::LauncherWindow(quint16 bridgePort, QWidget *parent)
    : QWidget(parent)
    , m_drag(this)
{
    createLayout();
    m_bridge = new BridgeListener(BridgeRole::Launcher, bridgePort, this);
    m_bridge->setObjectName(QStringLiteral("bridge"));
    // The listener answers for the launcher's first minute only.
    m_bridgeTimeout = new QTimer(this);
    m_bridgeTimeout->setObjectName(QStringLiteral("bridgeTimeout"));
    m_bridgeTimeout->setSingleShot(true);
    connect(m_bridgeTimeout, &QTimer::timeout, this, &LauncherWindow::stopBridge);
    m_bridgeTimeout->start(60000);
}

void LauncherWindow::attachPage(QWebEngineProfile *profile)
{
    m_browser = new WebBrowser(profile, m_pageArea);
    m_browser->setObjectName(QStringLiteral("browser"));
    m_browser->setGeometry(m_pageArea->rect());
    m_browser->setFocusPolicy(Qt::ClickFocus);
    m_browser->zoom()->rememberAs(QStringLiteral("launcher"));
    m_browser->show();
    connect(m_browser, &WebBrowser::navigationCommitted, this, &LauncherWindow::onNavigationCommitted);
    connect(m_bridge, &BridgeListener::navigateRequested, m_browser, &WebBrowser::navigate);
    auto *guard = new PageGuard(m_browser, m_pageArea, Qt::black, this);
    connect(guard, &PageGuard::retryRequested, this, &LauncherWindow::onRetryRequested);

    // The blank page completes first and gets the loading placeholder; the
    // portal follows it.
    m_browser->navigate(BlankPage);
    loadPortal();
    m_bridge->start();
}

void LauncherWindow::prepareForOpenGL()
{
    // A widget that draws through GL, of no size, in the page area.
    auto *surface = new QOpenGLWidget(m_pageArea);
    surface->setGeometry(0, 0, 0, 0);
    surface->hide();
}

void LauncherWindow::loadPortal()
{
    m_cacheBuster.seed(static_cast<unsigned int>(std::time(nullptr)));
    const int number = m_cacheBuster.next();
    m_browser->navigate(portalUrl(QString::fromLatin1(build::PortalHost), build::Channel, number));
}

// A portal load is always a new one, with a new number. Behind the game window
// the launcher only keeps its blank page.
void LauncherWindow::onRetryRequested()
{
    if (isVisible())
        loadPortal();
    else
        m_browser->navigate(BlankPage);
}

void LauncherWindow::onNavigationCommitted(const QString &url)
{
    const NavigationDecision decision = decideNavigation(codepage::toAnsi(url), m_firstNavigation,
                                                         build::PortalHost, build::PartnerHost);
    switch (decision.action) {
    case NavigationDecision::Action::WritePlaceholder:
        for (const QString &script : placeholderScripts())
            m_browser->runScript(script);
        m_firstNavigation = false;
        break;
    case NavigationDecision::Action::HandOff: {
        // Any frame of the portal can ask for a hand-off: only web addresses go
        // to the game window, never script, file or data addresses.
        const QString gameUrl = codepage::fromAnsi(decision.gameUrl);
        if (isWebAddress(gameUrl))
            handOff(gameUrl);
        else
            qCInfo(lcWindow).noquote() << QStringLiteral(u"hand-off refused：") + gameUrl;
        break;
    }
    case NavigationDecision::Action::None:
        break;
    }
}

// The game's page is asked for before anything here changes on screen. The
// player picked a game: the portal goes without its leave prompt.
void LauncherWindow::handOff(const QString &gameUrl)
{
    emit gameRequested(gameUrl);
    stepAside();
}

void LauncherWindow::stepAside()
{
    stopBridge();
    m_browser->leaveTo(BlankPage);
    m_browser->stopNavigation();
    hide();
}

void LauncherWindow::stopBridge()
{
    m_bridge->stop();
}

void LauncherWindow::showEvent(QShowEvent *event)
{
    // What is drawn on the window's surface never changes after its first showing.
    if (mask().isEmpty())
        applyWindowShape();
    QWidget::showEvent(event);
}

// The launcher is the main window: closing it ends the run.
void LauncherWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit quitRequested();
}

void LauncherWindow::mousePressEvent(QMouseEvent *event)
{
    const HitCode code = launcherHitTest(event->globalPosition().toPoint(), geometry());
    // The edges only show the sizing pointer: the size is fixed.
    if (event->button() == Qt::LeftButton && frameGesture(code).move)
        m_drag.begin({true, {}}, event->globalPosition().toPoint());
}

void LauncherWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag.follow(event->globalPosition().toPoint()))
        return;
    setCursor(hitCursor(launcherHitTest(event->globalPosition().toPoint(), geometry())));
}

void LauncherWindow::mouseReleaseEvent(QMouseEvent *)
{
    m_drag.end();
}

void LauncherWindow::onCloseClicked()
{
    m_bridgeTimeout->stop();
    stopBridge();
    close();
}

void LauncherWindow::openSiteLink(int type)
{
    const int number = m_cacheBuster.next();
    QDesktopServices::openUrl(QUrl(siteLinkUrl(QString::fromLatin1(build::ResourceHost), build::Channel, type, number)));
}

void LauncherWindow::onClearCacheClicked()
{
    const auto answer = QMessageBox::question(this, QStringLiteral("确认"), QStringLiteral("确定要清除浏览器缓存？"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    setCursor(Qt::WaitCursor);
    clearBrowserCache();
    unsetCursor();
}

// Everything the engine keeps of the pages but the cookies, so a login survives.
void LauncherWindow::clearBrowserCache()
{
    QWebEngineProfile *profile = m_browser->page()->profile();
    profile->clearHttpCache();
    profile->clearAllVisitedLinks();
}
