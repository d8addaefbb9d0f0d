#pragma once
#include "base/loadfailure.h"
#include "base/loadstallwatch.h"
#include "base/recoverypolicy.h"

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>
#include <QWebEnginePage>

class PageErrorView;
class QTimer;
class QWebEngineLoadingInfo;
class QWebEngineNavigationRequest;
class QWidget;
class ServerCheck;
class WebBrowser;

// Keeps a window's page from stranding the player. When the page's process
// ends, the window is asked for its page again at once (a debug line tells each
// end and its status); after three ends within a minute the client's error
// view is shown instead and waits for the player. Every failed top-level load
// gets the client's view over the page area, never the engine's own error
// page: where waiting can mend the cause (no network, no server, a refused or
// timed-out connection, TLS, an HTTP 5xx) the window is asked again at growing
// intervals, and at once when the system reports the network back; an invalid
// address or an HTTP 4xx waits for the player. An HTTP error answer with a page
// of its own (an operator's maintenance notice) is shown as sent; for a 5xx the
// server is asked again in the background, as its Retry-After says, and the
// window is asked for its page once the server answers otherwise. Where the
// engine tells no end of a load (one asked for while another ran), the server
// is asked how it answers once the page has come. A load that
// stalls (no new content for a while, or nothing painted long after it began)
// is stopped and counts as timed out. A page that comes hides the view.
class PageGuard : public QObject
{
    Q_OBJECT
public:
    // area: the window's page area, which the error view covers; background:
    // the area's colour.
    PageGuard(WebBrowser *browser, QWidget *area, const QColor &background, QObject *parent);

    bool showsError() const;
    void setStallLimits(lorvane::StallLimits limits);

signals:
    // Load the window's page again: address is the one that failed (which the
    // page may not show: a load stopped before any answer leaves the page
    // where it was), or the one shown when its process ended.
    void retryRequested(const QUrl &address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onNavigationRequested(QWebEngineNavigationRequest &request);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onLoadFailed(const QWebEngineLoadingInfo &info);
    void judgeAnswerPage(lorvane::LoadErrorDomain domain, lorvane::LoadFailure failure, const QByteArray &retryAfter);
    void onEndUntold();
    void onOutcomeAnswered(int status, const QByteArray &retryAfter);
    void onProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void onSampleDue();
    void onServerAnswered(int status, const QByteArray &retryAfter);
    void sampleLoad();
    void fail(lorvane::LoadFailure failure);
    void showOwnPage(lorvane::LoadFailure failure, const QByteArray &retryAfter);
    void showFailure(lorvane::LoadFailure failure);
    void stopChecking();
    void onRetryDue();
    void reload();
    void watchNetwork();

    QWebEnginePage *const m_page;
    QWidget *const m_area;
    PageErrorView *const m_view;
    QTimer *const m_retryTimer;
    QTimer *const m_sampleTimer;
    ServerCheck *const m_serverCheck;
    lorvane::RecoveryPolicy m_policy;
    lorvane::LoadStallWatch m_stall;
    QElapsedTimer m_clock;
    // Counts top-level navigations and loads, so that an answer from the page
    // about an earlier one is dropped.
    quint64 m_load = 0;
    // The address of the failed load, for the retries.
    QUrl m_failed;
    // What the server of m_failed is asked in the background for: how a load
    // the engine told no end of came, or whether it is up again.
    enum class Check { None, Outcome, Recovery };
    Check m_check = Check::None;
    bool m_watchingNetwork = false;
};
