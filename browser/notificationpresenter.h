#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QSystemTrayIcon;
class QWebEngineNotification;
class QWebEngineProfile;
class QWebEngineView;

// Shows the notifications of a profile's pages as the client's desktop
// notification: a balloon at a tray icon of its own, shown while the balloon is,
// with the title of the page that sent it as its caption. A click brings that
// page's window forward and tells the page.
class NotificationPresenter : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the profile, which keeps the presenter function.
    explicit NotificationPresenter(QWebEngineProfile *profile);
    ~NotificationPresenter() override;

    QSystemTrayIcon *trayIcon() const { return m_tray; }

private:
    void present(std::unique_ptr<QWebEngineNotification> notification);
    QWebEngineView *sender(const QWebEngineNotification &notification) const;
    void onMessageClicked();
    void endShowing();

    QWebEngineProfile *m_profile;
    QSystemTrayIcon *m_tray;
    std::unique_ptr<QWebEngineNotification> m_shown;
    QPointer<QWebEngineView> m_view;
    QTimer m_shownFor;
};
