/*
 * Watches one browser's page and the area it fills: failed top-level loads and ended page
 * processes bring up the error view and a retry, and a page that comes hides it. The timing lives
 * in RecoveryPolicy: each failure takes the next delay for the single-shot timer, a success resets
 * it, and each process end is counted against the crash limit. Retries reach the window only as
 * retryRequested; the retry button, the timer and the network's return all go through retry(). The
 * view is fitted to the area when shown and on every resize.
 */
#include "shell/pageguard.h"

#include "shell/debuglog.h"
#include "shell/pageerrorview.h"
#include "shell/webbrowser.h"

#include <QEvent>
#include <QNetworkInformation>
#include <QTimer>
#include <QWebEngineLoadingInfo>

using lorvane::LoadErrorDomain;
using lorvane::LoadFailure;

namespace {

// Translates the engine's error domains one to one; NoErrorDomain becomes None.
LoadErrorDomain domainOf(QWebEngineLoadingInfo::ErrorDomain domain)
{
    switch (domain) {
    case QWebEngineLoadingInfo::InternalErrorDomain: return LoadErrorDomain::Internal;
    case QWebEngineLoadingInfo::ConnectionErrorDomain: return LoadErrorDomain::Connection;
    case QWebEngineLoadingInfo::CertificateErrorDomain: return LoadErrorDomain::Certificate;
    case QWebEngineLoadingInfo::HttpErrorDomain: return LoadErrorDomain::Http;
    case QWebEngineLoadingInfo::FtpErrorDomain: return LoadErrorDomain::Ftp;
    case QWebEngineLoadingInfo::DnsErrorDomain: return LoadErrorDomain::Dns;
    case QWebEngineLoadingInfo::HttpStatusCodeDomain: return LoadErrorDomain::HttpStatusCode;
    case QWebEngineLoadingInfo::NoErrorDomain: break;
    }
    return LoadErrorDomain::None;
}

// Names used only in the debug line for an ended process.
QString statusName(QWebEnginePage::RenderProcessTerminationStatus status)
{
    switch (status) {
    case QWebEnginePage::NormalTerminationStatus: return QStringLiteral("normal");
    case QWebEnginePage::AbnormalTerminationStatus: return QStringLiteral("abnormal");
    case QWebEnginePage::CrashedTerminationStatus: return QStringLiteral("crashed");
    case QWebEnginePage::KilledTerminationStatus: return QStringLiteral("killed");
    }
    return QString();
}

}

PageGuard::PageGuard(WebBrowser *browser, QWidget *area, const QColor &background, QObject *parent)
    : QObject(parent)
    , m_area(area)
    , m_view(new PageErrorView(background, area))
    , m_retryTimer(new QTimer(this))
{
    // Hidden until the first failure.
    m_view->hide();
    m_retryTimer->setSingleShot(true);
    // Started once; the crash count measures process ends against this clock.
    m_clock.start();
    area->installEventFilter(this);
    connect(m_view, &PageErrorView::retryClicked, this, &PageGuard::retry);
    connect(m_retryTimer, &QTimer::timeout, this, &PageGuard::retry);
    connect(browser->page(), &QWebEnginePage::loadingChanged, this, &PageGuard::onLoadingChanged);
    connect(browser->page(), &QWebEnginePage::renderProcessTerminated, this, &PageGuard::onProcessEnded);
}

// Where the system tells of its network, its return is a retry at once. Asked
// at the first failure, not at start-up: the backend talks to the system's
// network service.
void PageGuard::watchNetwork()
{
    if (m_watchingNetwork)
        return;
    // Set before the backend check, so a system without a reachability backend is asked only once.
    m_watchingNetwork = true;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                // Acts only while a retry is waiting; an online report when no failure is pending
                // does nothing.
                if (reachability == QNetworkInformation::Reachability::Online && m_retryTimer->isActive())
                    retry();
            });
}

bool PageGuard::showsError() const
{
    return m_view->isVisible();
}

bool PageGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the view covering the whole area as it resizes; the event itself is passed on
    // unchanged.
    if (watched == m_area && event->type() == QEvent::Resize)
        m_view->setGeometry(m_area->rect());
    return QObject::eventFilter(watched, event);
}

void PageGuard::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // The engine's own error pages also report success; counting them would reset the delay
        // and hide the view while the failure remains.
        if (!info.isErrorPage()) {
            m_policy.loadSucceeded();
            m_retryTimer->stop();
            m_view->hide();
        }
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        const LoadFailure failure = lorvane::classifyLoadFailure(domainOf(info.errorDomain()), info.errorCode());
        // None covers aborts and statuses below 500; those leave the page as it is.
        if (failure == LoadFailure::None)
            break;
        lorvane::debugLine(QStringLiteral(u"页面加载失败：%1 %2").arg(info.errorCode()).arg(info.url().toString()));
        showFailure(failure);
        watchNetwork();
        // Successive failures wait 2, 4, 8 s and so on, up to 60 s; a success starts again at 2 s.
        m_retryTimer->start(m_policy.nextRetryDelay());
        break;
    }
    case QWebEngineLoadingInfo::LoadStartedStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
}

void PageGuard::onProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode)
{
    lorvane::debugLine(QStringLiteral(u"页面进程结束：%1 %2").arg(statusName(status)).arg(exitCode));
    // For example, process ends at 0 s and 10 s each bring an immediate reload; a third at 20 s,
    // within the minute, shows the error view instead.
    if (m_policy.crashed(m_clock.elapsed())) {
        // The engine shows nothing until the page is loaded again.
        emit retryRequested();
        return;
    }
    // Stopped so that a pending load retry does not reload over the crash view; from here only the
    // player's button retries.
    m_retryTimer->stop();
    showFailure(LoadFailure::PageCrashed);
}

void PageGuard::showFailure(LoadFailure failure)
{
    m_view->setCause(lorvane::loadFailureText(failure));
    m_view->setGeometry(m_area->rect());
    m_view->show();
    // Raised above its siblings in the area so it covers the page.
    m_view->raise();
}

void PageGuard::retry()
{
    // Stopped so that a retry from the button or the network does not leave a timed one still
    // queued.
    m_retryTimer->stop();
    emit retryRequested();
}
