#pragma once
#include <QWebEngineView>

#include <functional>

class BrowserPage;
class PageZoom;
class QWebEngineProfile;

// The browser control of both windows, over the engine's view.
//
// navigationCommitted is raised for every navigation that commits, in the top-level
// page and in frames, with the address text unchanged; navigations to the client's
// own scheme are raised too, and never loaded. "about:blank" is raised once its
// document is ready, so a script can write into it; a navigation asked for while a
// blank page is still on its way waits for it, since the engine would otherwise
// cancel the blank page. documentLoaded is raised when a document has loaded.
//
// Leaving a page: askToLeave() shows the page's leave prompt, if it has one, and
// raises leaveAllowed() unless the player stays; leaveTo() is for departures
// the player has agreed to already and never shows the prompt. A page that
// closes its window itself (window.close()) raises closeRequested().
class WebBrowser : public QWebEngineView
{
    Q_OBJECT
public:
    WebBrowser(QWebEngineProfile *profile, QWidget *parent);

    void navigate(const QString &url);
    void askToLeave();
    void leaveTo(const QString &url);
    void stopNavigation();
    void refresh();
    QString location() const;
    bool isBusy() const { return m_busy; }
    PageZoom *zoom() const { return m_zoom; }

    // Runs a script in the current page; its result is ignored.
    void runScript(const QString &script);
    // Clears the border width of the document's body, if it has one.
    void clearBodyBorderWidth();
    // The document's own title (empty when it has none), delivered on the GUI thread.
    void readDocumentTitle(QObject *context, const std::function<void(const QString &)> &done);

signals:
    void navigationCommitted(const QString &url);
    void documentLoaded(const QString &url);
    void leaveAllowed();
    void closeRequested();

private:
    void onUrlChanged(const QUrl &url);
    void onLoadFinished(bool ok);
    void onWindowCloseRequested();

    BrowserPage *m_page;
    PageZoom *m_zoom;
    bool m_busy = false;
    bool m_askingToLeave = false;
    bool m_blankPending = false;
    QString m_afterBlank;
    bool m_hasAfterBlank = false;
};
