#pragma once
#include "shell/loadfailure.h"
#include "shell/recoverypolicy.h"

#include <QElapsedTimer>
#include <QObject>
#include <QWebEnginePage>

class PageErrorView;
class QTimer;
class QWebEngineLoadingInfo;
class QWidget;
class WebBrowser;

// Keeps a window's page from stranding the player. When the page's process
// ends, the window is asked for its page again at once (a debug line tells each
// end and its status); after three ends within a minute the client's error
// view is shown instead and waits for the player. When a top-level load fails
// for a reason the player can do something about (no network, no server, a
// refused or timed-out connection, TLS, an HTTP 5xx), the error view covers the
// page area and the window is asked again at growing intervals, and at once
// when the system reports the network back. A page that comes hides the view.
class PageGuard : public QObject
{
    Q_OBJECT
public:
    // area: the window's page area, which the error view covers; background:
    // the area's colour.
    PageGuard(WebBrowser *browser, QWidget *area, const QColor &background, QObject *parent);

    bool showsError() const;

signals:
    // Load the window's page again.
    void retryRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void showFailure(lorvane::LoadFailure failure);
    void retry();
    void watchNetwork();

    QWidget *const m_area;
    PageErrorView *const m_view;
    QTimer *const m_retryTimer;
    lorvane::RecoveryPolicy m_policy;
    QElapsedTimer m_clock;
    bool m_watchingNetwork = false;
};
