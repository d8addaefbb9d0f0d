#include "browser/webbrowser.h"

#include "base/webaddress.h"
#include "browser/browserpage.h"
#include "browser/pagepermissions.h"
#include "browser/pagezoom.h"

#include <QPointer>

#include <utility>

using lorvane::BlankPage;

WebBrowser::WebBrowser(QWebEngineProfile *profile, QWidget *parent)
    : QWebEngineView(parent)
    , m_page(new BrowserPage(profile, this))
    , m_zoom(new PageZoom(this))
{
    setPage(m_page);
    new PagePermissions(this);
    // The engine's own menu (back, reload, view source) never opens; the page
    // still sees its right-button and contextmenu events.
    setContextMenuPolicy(Qt::PreventContextMenu);

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { m_busy = true; });
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebBrowser::onLoadFinished);
    connect(m_page, &QWebEnginePage::urlChanged, this, &WebBrowser::onUrlChanged);
    connect(m_page, &BrowserPage::frameCommitted, this, &WebBrowser::navigationCommitted);
    connect(m_page, &BrowserPage::clientSchemeNavigation, this, &WebBrowser::navigationCommitted);
    connect(m_page, &BrowserPage::frameLoaded, this, &WebBrowser::documentLoaded);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &WebBrowser::onWindowCloseRequested);
    connect(m_page, &BrowserPage::leaveRefused, this, [this] { m_askingToLeave = false; });
}

void WebBrowser::navigate(const QString &url)
{
    m_page->setLeaveConfirmed(false);
    if (m_blankPending) {
        m_afterBlank = url;
        m_hasAfterBlank = true;
        return;
    }
    m_blankPending = (url == BlankPage);
    m_busy = true;
    load(QUrl(url));
}

void WebBrowser::askToLeave()
{
    // The engine runs the page's leave handler as it would for closing the
    // page, and reports a page that may go as a close request.
    m_askingToLeave = true;
    m_page->triggerAction(QWebEnginePage::RequestClose);
}

void WebBrowser::leaveTo(const QString &url)
{
    navigate(url);
    m_page->setLeaveConfirmed(true);
}

void WebBrowser::onWindowCloseRequested()
{
    if (std::exchange(m_askingToLeave, false))
        emit leaveAllowed();
    else
        emit closeRequested();
}

void WebBrowser::stopNavigation()
{
    m_hasAfterBlank = false;
    // A blank page on its way already ends whatever was loading; stopping the
    // engine now would cancel the blank page itself.
    if (!m_blankPending)
        stop();
}

void WebBrowser::refresh()
{
    reload();
}

QString WebBrowser::location() const
{
    return url().toString(QUrl::FullyEncoded);
}

void WebBrowser::runScript(const QString &script)
{
    m_page->runJavaScript(script);
}

void WebBrowser::clearBodyBorderWidth()
{
    m_page->runJavaScript(QStringLiteral("if (document.body && document.body.style) document.body.style.borderWidth = '';"));
}

void WebBrowser::readDocumentTitle(QObject *context, const std::function<void(const QString &)> &done)
{
    QPointer<QObject> guard(context);
    m_page->runJavaScript(QStringLiteral("document.title"), [guard, done](const QVariant &title) {
        if (guard)
            done(title.toString());
    });
}

void WebBrowser::onUrlChanged(const QUrl &url)
{
    // A blank page is raised when its document is ready (onLoadFinished).
    if (url.isEmpty() || url.toString() == BlankPage)
        return;
    emit navigationCommitted(url.toString(QUrl::FullyEncoded));
}

void WebBrowser::onLoadFinished(bool ok)
{
    m_busy = false;
    const bool blank = url().toString() == BlankPage;
    // A load cut short by the blank page finishes late and unsuccessfully: the
    // blank page is still on its way then. A page that loaded instead of it has
    // taken its place.
    const bool blankDone = m_blankPending && (blank || ok);
    if (blankDone)
        m_blankPending = false;
    if (blank)
        emit navigationCommitted(BlankPage);
    emit documentLoaded(location());
    if (blankDone && std::exchange(m_hasAfterBlank, false))
        navigate(m_afterBlank);
}
