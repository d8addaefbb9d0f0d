#pragma once
#include <QWebEnginePage>

class QWebEngineProfile;

// Engine policy of the client's pages. A script the profile injects into every
// frame of every document of its pages, a new window's first one included,
// reports through the console of its own world what the engine's own hooks
// cannot see: documents created in frames, frame loads, and navigations to the
// client's own scheme, whose addresses ("client://loadgame|http://...") QUrl
// cannot hold. Those navigations are cancelled in the page: nothing serves them.
//
// The page's boxes (alert, confirm, prompt, its leave prompt, the file chooser)
// are the client's own, modal to the view's window and titled with the page's
// title or host.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit BrowserPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // A departure the player has already agreed to: the page's leave prompt is
    // answered "leave" unseen while this holds.
    void setLeaveConfirmed(bool confirmed) { m_leaveConfirmed = confirmed; }

signals:
    void frameCommitted(const QString &url);
    void frameLoaded(const QString &url);
    void clientSchemeNavigation(const QString &url);
    // The player chose to stay on the page at its leave prompt.
    void leaveRefused();

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &text) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &text) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &text, const QString &defaultAnswer,
                          QString *answer) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;

private:
    QWidget *window() const;
    QString boxTitle(const QUrl &securityOrigin) const;

    QString m_token;
    bool m_leaveConfirmed = false;
};
