/*
 * Shows one page notification at a time at a tray icon of its own. The profile hands each
 * notification to present, which ends the current one, picks the view most likely to have sent it,
 * and keeps the new notification in m_shown. It stays there until the balloon time runs out, the
 * page closes it, or the player clicks it. endShowing is the one path that hides the icon and
 * releases the notification, whether it is reached from the timer, the click or the closed signal.
 */
#include "browser/notificationpresenter.h"

#include "base/debuglog.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWebEngineNotification>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// How long a notification's balloon shows.
constexpr int BalloonMs = 10000;

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // The port counts too, so the same host on ports 8080 and 80 gives two different origins.
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

}

NotificationPresenter::NotificationPresenter(QWebEngineProfile *profile)
    : QObject(profile)
    , m_profile(profile)
    , m_tray(new QSystemTrayIcon(QApplication::windowIcon(), this))
{
    m_shownFor.setSingleShot(true);
    connect(&m_shownFor, &QTimer::timeout, this, &NotificationPresenter::endShowing);
    connect(m_tray, &QSystemTrayIcon::messageClicked, this, &NotificationPresenter::onMessageClicked);
    connect(m_tray, &QSystemTrayIcon::activated, this, &NotificationPresenter::onMessageClicked);
    profile->setNotificationPresenter([this](std::unique_ptr<QWebEngineNotification> notification) {
        present(std::move(notification));
    });
}

NotificationPresenter::~NotificationPresenter() = default;

QWebEngineView *NotificationPresenter::sender(const QWebEngineNotification &notification) const
{
    // The notification names its origin only: of the views showing a page of it,
    // the one in the active window, else a visible one, else any.
    QWebEngineView *found = nullptr;
    int foundRank = -1;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *view = qobject_cast<QWebEngineView *>(widget);
        if (!view || view->page()->profile() != m_profile || !sameOrigin(view->url(), notification.origin()))
            continue;
        // A view in the active window ranks 2, a visible view 1 and a hidden one 0. On a tie, the
        // view found first is kept.
        const int rank = view->window()->isActiveWindow() ? 2 : view->isVisible() ? 1 : 0;
        if (rank > foundRank) {
            found = view;
            foundRank = rank;
        }
    }
    return found;
}

void NotificationPresenter::present(std::unique_ptr<QWebEngineNotification> notification)
{
    // A new notification replaces the shown one, which is closed first.
    endShowing();
    m_view = sender(*notification);
    const QString caption = m_view && !m_view->title().isEmpty() ? m_view->title() : notification->origin().host();
    const QString text = notification->message().isEmpty()
        ? notification->title()
        : notification->title() + QLatin1Char('\n') + notification->message();
    qCInfo(lcPage).noquote()
        << QStringLiteral(u"页面通知：%1 %2").arg(notification->origin().toString(), notification->title());
    // The page closed it (or replaced it by one with the same tag).
    connect(notification.get(), &QWebEngineNotification::closed, this, [this, shown = notification.get()] {
        // Only the notification still shown ends the showing; a closed signal from one already
        // replaced is ignored.
        if (m_shown.get() == shown)
            endShowing();
    });
    m_shown = std::move(notification);
    m_shown->show();
    m_tray->setToolTip(caption);
    m_tray->show();
    m_tray->showMessage(caption, text, QSystemTrayIcon::Information, BalloonMs);
    // The timer matches the balloon's time, so the icon hides when the balloon does.
    m_shownFor.start(BalloonMs);
}

void NotificationPresenter::onMessageClicked()
{
    // The platform may report a click on any balloon of the client's.
    if (!m_shown || !m_tray->isVisible())
        return;
    if (m_view) {
        QWidget *window = m_view->window();
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    }
    // click tells the page about the click. endShowing then closes the notification and releases
    // it.
    m_shown->click();
    endShowing();
}

void NotificationPresenter::endShowing()
{
    m_shownFor.stop();
    m_tray->hide();
    // Possibly from within the notification's own signal.
    if (auto shown = std::move(m_shown)) {
        shown->close();
        // deleteLater is used instead of delete because the closed signal may be what called this,
        // and the notification must outlive that emission.
        shown.release()->deleteLater();
    }
}
