/*
 * Opens each new-window request of a served page in a popup window this object owns, placed
 * against its opener, up to a fixed cap, and watches each popup's committed addresses for a
 * hand-off to the game. Open popups are owned in m_windows; a closing popup leaves that list for
 * deferred deletion and is tracked weakly in m_closed until the destructor runs. Popups' own pages
 * are served too, so windows they open count against the same cap.
 */
#include "engine/popups.h"

#include "buildconfig.h"
#include "base/codepage.h"
#include "base/debuglog.h"
#include "base/webaddress.h"
#include "browser/webbrowser.h"
#include "launcher/handoff.h"
#include "popup/popupgeometry.h"
#include "popup/popupwindow.h"

#include <QScreen>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineView>

#include <algorithm>

Popups::Popups(QWebEngineProfile *profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
{
}

// The pages go before the profile they belong to.
Popups::~Popups()
{
    // QPointer is null for windows that deleteLater already removed, and deleting null does
    // nothing; the rest are deleted here.
    for (const QPointer<PopupWindow> &popup : m_closed)
        delete popup.data();
}

void Popups::serve(QWebEnginePage *page)
{
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this, page](QWebEngineNewWindowRequest &request) { open(request, page); });
}

void Popups::open(QWebEngineNewWindowRequest &request, QWebEnginePage *opener)
{
    if (count() >= MaxPopups) {
        qCInfo(lcPage).noquote() << QStringLiteral(u"弹出窗口已满，未打开：") + request.requestedUrl().toString();
        return;
    }
    auto owned = std::make_unique<PopupWindow>(m_profile);
    PopupWindow *popup = owned.get();
    m_windows.push_back(std::move(owned));

    // A page with no view has no window; the popup then sits against the work area of its own
    // screen.
    const QWidget *openerWindow = QWebEngineView::forPage(opener) ? QWebEngineView::forPage(opener)->window() : nullptr;
    const QRect openerFrame = openerWindow ? openerWindow->frameGeometry() : QRect();
    const QScreen *screen = openerWindow ? openerWindow->screen() : popup->screen();
    const QRect workArea = screen->availableGeometry();
    popup->setGeometry(lorvane::popupGeometry(request.requestedGeometry(),
                                              openerFrame.isValid() ? openerFrame : workArea, workArea));

    connect(popup, &PopupWindow::closed, this, [this, popup] { forget(popup); });
    connect(popup->browser(), &WebBrowser::navigationCommitted, this,
            [this, popup](const QString &url) { onNavigationCommitted(popup, url); });
    request.openIn(popup->browser()->page());
    serve(popup->browser()->page());
    popup->show();
}

// The popup's page reached a hand-off address: the game takes it, as from the launcher.
void Popups::onNavigationCommitted(PopupWindow *popup, const QString &url)
{
    using namespace lorvane;
    const NavigationDecision decision =
        decideNavigation(codepage::toAnsi(url), false, build::PortalHost, build::PartnerHost);
    if (decision.action != NavigationDecision::Action::HandOff)
        return;
    const QString gameUrl = codepage::fromAnsi(decision.gameUrl);
    if (!isWebAddress(gameUrl)) {
        qCInfo(lcWindow).noquote() << QStringLiteral(u"hand-off refused：") + gameUrl;
        return;
    }
    emit gameRequested(gameUrl);
    popup->close();
}

// A window goes once the event that closed it is over.
void Popups::forget(PopupWindow *popup)
{
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [popup](const auto &window) { return window.get() == popup; });
    // A popup that was already forgotten is ignored.
    if (it == m_windows.end())
        return;
    popup->hide();
    // Released before the erase, so erasing does not delete the window inside the event that
    // closed it.
    it->release()->deleteLater();
    m_windows.erase(it);
    m_closed.emplace_back(popup);
}

void Popups::closeAll()
{
    // Ends only because each close leads, through closed and forget, to the window leaving
    // m_windows.
    while (!m_windows.empty())
        m_windows.back()->close();
}
