#pragma once
#include <QWebEnginePage>

class QWebEngineProfile;

// Engine policy of the client's pages. A script injected into every frame of every
// document reports, through the console of its own world, what the engine's own
// hooks cannot see: documents created in frames, frame loads, and navigations to
// the client's own scheme, whose addresses ("client://loadgame|http://...") QUrl
// cannot hold. Those navigations are cancelled in the page: nothing serves them.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit BrowserPage(QWebEngineProfile *profile, QObject *parent = nullptr);

signals:
    void frameCommitted(const QString &url);
    void frameLoaded(const QString &url);
    void clientSchemeNavigation(const QString &url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;

private:
    QString m_token;
};
