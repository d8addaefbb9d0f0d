#include "shell/webbrowser.h"

#include "shell/browserpage.h"
#include "shell/webprofile.h"

#include <QPointer>

#include <utility>

namespace {
const QString Blank = QStringLiteral("about:blank");
}

WebBrowser::WebBrowser(QWidget *parent)
    : QWebEngineView(parent)
    , m_page(new BrowserPage(clientProfile(), this))
{
    setPage(m_page);
    // The engine's own menu (back, reload, view source) never opens; the page
    // still sees its right-button and contextmenu events.
    setContextMenuPolicy(Qt::PreventContextMenu);

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { m_busy = true; });
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebBrowser::onLoadFinished);
    connect(m_page, &QWebEnginePage::urlChanged, this, &WebBrowser::onUrlChanged);
    connect(m_page, &BrowserPage::frameCommitted, this, &WebBrowser::NavigateComplete2);
    connect(m_page, &BrowserPage::clientSchemeNavigation, this, &WebBrowser::NavigateComplete2);
    connect(m_page, &BrowserPage::frameLoaded, this, &WebBrowser::DocumentComplete);
}

void WebBrowser::Navigate(const QString &url)
{
    if (m_blankPending) {
        m_afterBlank = url;
        m_hasAfterBlank = true;
        return;
    }
    m_blankPending = (url == Blank);
    m_busy = true;
    load(QUrl(url));
}

void WebBrowser::Stop()
{
    m_hasAfterBlank = false;
    // A blank page on its way already ends whatever was loading; stopping the
    // engine now would cancel the blank page itself.
    if (!m_blankPending)
        stop();
}

void WebBrowser::Refresh()
{
    reload();
}

QString WebBrowser::LocationURL() const
{
    return url().toString(QUrl::FullyEncoded);
}

void WebBrowser::execScript(const QString &script)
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
    if (url.isEmpty() || url.toString() == Blank)
        return;
    emit NavigateComplete2(url.toString(QUrl::FullyEncoded));
}

void WebBrowser::onLoadFinished(bool ok)
{
    m_busy = false;
    const bool blank = url().toString() == Blank;
    // A load cut short by the blank page finishes late and unsuccessfully: the
    // blank page is still on its way then. A page that loaded instead of it has
    // taken its place.
    const bool blankDone = m_blankPending && (blank || ok);
    if (blankDone)
        m_blankPending = false;
    if (blank)
        emit NavigateComplete2(Blank);
    emit DocumentComplete(LocationURL());
    if (blankDone && std::exchange(m_hasAfterBlank, false))
        Navigate(m_afterBlank);
}
