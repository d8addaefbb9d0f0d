#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QSystemTrayIcon;
class QWebEngineDownloadRequest;
class QWebEngineProfile;

// Saves every download of a profile's pages into the player's download folder
// without asking: under the server's file name made safe, numbered beside a
// file already there, written under a partial name and renamed once complete.
// A download that fails or is cancelled, also by the client's end, leaves
// nothing behind. The player sees it at a tray icon of its own: a balloon at
// the start and at the end, the progress in the icon's tooltip; a click on the
// finished balloon (or the icon) opens the folder in the desktop's file manager.
class DownloadKeeper : public QObject
{
    Q_OBJECT
public:
    explicit DownloadKeeper(QWebEngineProfile *profile);
    ~DownloadKeeper() override;

    QSystemTrayIcon *trayIcon() const { return m_tray; }
    // Where downloads are saved now; empty when the desktop names no folder.
    static QString folder();

private:
    struct Running
    {
        QWebEngineDownloadRequest *request;
        QString folder;
        QString name; // the name it gets once complete
    };

    void onRequested(QWebEngineDownloadRequest *download);
    bool resume(QWebEngineDownloadRequest *download);
    // Accepts the download to be written under the partial name of running's.
    void follow(const Running &running);
    void onStateChanged(QWebEngineDownloadRequest *download);
    void complete(const Running &running);
    void fail(const Running &running, const QString &reason);
    bool taken(const QString &folder, const QString &name) const;
    bool allowedFolder(const QString &folder) const;
    void showMessage(const QString &title, const QString &text, bool failure);
    void updateToolTip();
    void onMessageClicked();
    void endShowing();
    // Cancels what still runs and removes what it wrote: the client is ending.
    void discardAll();

    QWebEngineProfile *m_profile;
    QSystemTrayIcon *m_tray;
    QList<Running> m_running;
    // The icon stays a while after the last download ended, for its balloon.
    QTimer m_linger;
    QString m_finishedFolder; // set while the last balloon told of a finished download
    QString m_lastEnd;        // the tooltip once nothing runs
};
