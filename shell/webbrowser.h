#pragma once
#include <QWebEngineView>

#include <functional>

class BrowserPage;

// The browser control of both windows, over the engine's view.
//
// NavigateComplete2 is raised for every navigation that commits, in the top-level
// page and in frames, with the address text unchanged; navigations to the client's
// own scheme are raised too, and never loaded. "about:blank" is raised once its
// document is ready, so a script can write into it; a navigation asked for while a
// blank page is still on its way waits for it, since the engine would otherwise
// cancel the blank page. DocumentComplete is raised when a document has loaded.
class WebBrowser : public QWebEngineView
{
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);

    void Navigate(const QString &url);
    void Stop();
    void Refresh();
    QString LocationURL() const;
    bool Busy() const { return m_busy; }

    // Runs a script in the current page; its result is ignored.
    void execScript(const QString &script);
    // Clears the border width of the document's body, if it has one.
    void clearBodyBorderWidth();
    // The document's own title (empty when it has none), delivered on the GUI thread.
    void readDocumentTitle(QObject *context, const std::function<void(const QString &)> &done);

signals:
    void NavigateComplete2(const QString &url);
    void DocumentComplete(const QString &url);

private:
    void onUrlChanged(const QUrl &url);
    void onLoadFinished(bool ok);

    BrowserPage *m_page;
    bool m_busy = false;
    bool m_blankPending = false;
    QString m_afterBlank;
    bool m_hasAfterBlank = false;
};
