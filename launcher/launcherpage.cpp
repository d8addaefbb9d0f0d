#include "launcher/launcherpage.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"
#include "base/codepage.h"
#include "base/debuglog.h"
#include "base/webaddress.h"
#include "browser/pageguard.h"
#include "browser/pagezoom.h"
#include "browser/webbrowser.h"
#include "launcher/handoff.h"
#include "launcher/siteurls.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <ctime>

using namespace lorvane;

LauncherPage::LauncherPage(const LauncherFrame &frame, QWebEngineProfile *profile, quint16 bridgePort,
                           QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_browser(std::make_unique<WebBrowser>(profile, frame.pageArea))
{
    m_bridge = new BridgeListener(BridgeRole::Launcher, bridgePort, this);
    m_bridge->setObjectName(QStringLiteral("bridge"));
    // The listener answers for the launcher's first minute only.
    m_bridgeTimeout = new QTimer(this);
    m_bridgeTimeout->setObjectName(QStringLiteral("bridgeTimeout"));
    m_bridgeTimeout->setSingleShot(true);
    connect(m_bridgeTimeout, &QTimer::timeout, this, &LauncherPage::stopBridge);
    m_bridgeTimeout->start(60000);

    m_browser->setObjectName(QStringLiteral("browser"));
    m_browser->setGeometry(frame.pageArea->rect());
    m_browser->setFocusPolicy(Qt::ClickFocus);
    m_browser->zoom()->rememberAs(QStringLiteral("launcher"));
    m_browser->show();
    connect(m_browser.get(), &WebBrowser::navigationCommitted, this, &LauncherPage::onNavigationCommitted);
    connect(m_browser.get(), &WebBrowser::documentLoaded, this, &LauncherPage::onDocumentLoaded);
    connect(m_bridge, &BridgeListener::navigateRequested, m_browser.get(), &WebBrowser::navigate);
    connect(m_browser->page(), &QWebEnginePage::loadFinished, this, [this] {
        if (!m_portalSettled && !isBlankLocation(m_browser->page()->url().toString())) {
            m_portalSettled = true;
            emit portalSettled();
        }
    });
    auto *guard = new PageGuard(m_browser.get(), frame.pageArea, Qt::black, this);
    connect(guard, &PageGuard::retryRequested, this, &LauncherPage::onRetryRequested);

    // The blank page completes first and gets the loading placeholder; the
    // portal follows it.
    m_browser->navigate(BlankPage);
    loadPortal();
    m_bridge->start();
}

LauncherPage::~LauncherPage() = default;

void LauncherPage::loadPortal()
{
    m_releaseWhenBlank = false;
    m_frame.cacheNumbers->seed(static_cast<unsigned int>(std::time(nullptr)));
    const int number = m_frame.cacheNumbers->next();
    m_browser->navigate(portalUrl(QString::fromLatin1(build::PortalHost), build::Channel, number));
}

// A portal load is always a new one, with a new number. Behind the game window
// the launcher only keeps its blank page.
void LauncherPage::onRetryRequested()
{
    if (m_frame.window->isVisible())
        loadPortal();
    else
        m_browser->navigate(BlankPage);
}

void LauncherPage::onNavigationCommitted(const QString &url)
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
void LauncherPage::handOff(const QString &gameUrl)
{
    emit gameRequested(gameUrl);
    stepAside();
}

void LauncherPage::stepAside()
{
    m_bridge->stop();
    m_browser->leaveTo(BlankPage);
    m_browser->stopNavigation();
    m_frame.window->hide();
}

void LauncherPage::releasePage()
{
    m_releaseWhenBlank = true;
    discardIfBlank();
}

void LauncherPage::onDocumentLoaded(const QString &url)
{
    if (isBlankLocation(url))
        discardIfBlank();
}

// Behind the game window only the blank page is kept, and its page process is
// given back; loading the portal again makes the page anew.
void LauncherPage::discardIfBlank()
{
    if (!m_releaseWhenBlank)
        return;
    QWebEnginePage *page = m_browser->page();
    // Shown, or given back already: nothing to wait for.
    if (m_frame.window->isVisible() || page->lifecycleState() != QWebEnginePage::LifecycleState::Active) {
        m_releaseWhenBlank = false;
        return;
    }
    if (m_browser->isBusy() || !isBlankLocation(m_browser->location()))
        return;
    m_releaseWhenBlank = false;
    page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

void LauncherPage::stopBridge()
{
    m_bridgeTimeout->stop();
    m_bridge->stop();
}

void LauncherPage::clearBrowserCache()
{
    QWebEngineProfile *profile = m_browser->page()->profile();
    profile->clearHttpCache();
    profile->clearAllVisitedLinks();
}
