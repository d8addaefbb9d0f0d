#include "browser/pageguard.h"

#include "base/debuglog.h"
#include "browser/pageerrorview.h"
#include "browser/servercheck.h"
#include "browser/webbrowser.h"

#include <QEvent>
#include <QNetworkInformation>
#include <QPointer>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>

using lorvane::LoadErrorDomain;
using lorvane::LoadFailure;

namespace {

// Which document the page holds, how much of it there is, whether any of it is
// painted and whether its whole answer has come.
const QString SampleScript = QStringLiteral(R"JS(
(function () {
    const root = document.documentElement;
    return [performance.timeOrigin, root ? root.outerHTML.length : 0,
            performance.getEntriesByType('paint').length > 0, performance.timing.responseEnd > 0];
})()
)JS");

// Whether the page holds something to show: HTML with content, not the
// engine's own error page.
const QString UsablePageScript = QStringLiteral(R"JS(
(function () {
    const type = document.contentType;
    const body = document.body;
    return location.protocol !== 'chrome-error:'
        && (type === 'text/html' || type === 'application/xhtml+xml') && !!body
        && (body.children.length > 0 || body.textContent.trim().length > 0);
})()
)JS");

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
    , m_page(browser->page())
    , m_area(area)
    , m_view(new PageErrorView(background, area))
    , m_retryTimer(new QTimer(this))
    , m_sampleTimer(new QTimer(this))
    , m_serverCheck(new ServerCheck(m_page->profile()->httpUserAgent(), this))
{
    m_view->hide();
    m_retryTimer->setSingleShot(true);
    m_sampleTimer->setInterval(m_stall.sampleIntervalMs());
    m_clock.start();
    area->installEventFilter(this);
    connect(m_view, &PageErrorView::retryClicked, this, &PageGuard::reload);
    connect(m_retryTimer, &QTimer::timeout, this, &PageGuard::onRetryDue);
    connect(m_sampleTimer, &QTimer::timeout, this, &PageGuard::onSampleDue);
    connect(m_serverCheck, &ServerCheck::answered, this, &PageGuard::onServerAnswered);
    connect(m_page, &QWebEnginePage::navigationRequested, this, &PageGuard::onNavigationRequested);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &PageGuard::onLoadingChanged);
    connect(m_page->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest *download) {
        if (download->page() == m_page)
            m_stall.turnedAway(download->url());
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, &PageGuard::onProcessEnded);
}

// Where the system tells of its network, its return is a retry at once. Asked
// at the first failure, not at start-up: the backend talks to the system's
// network service.
void PageGuard::watchNetwork()
{
    if (m_watchingNetwork)
        return;
    m_watchingNetwork = true;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                if (reachability == QNetworkInformation::Reachability::Online && m_retryTimer->isActive())
                    onRetryDue();
            });
}

bool PageGuard::showsError() const
{
    return m_view->isVisible();
}

void PageGuard::setStallLimits(lorvane::StallLimits limits)
{
    m_stall.setLimits(limits);
    m_sampleTimer->setInterval(m_stall.sampleIntervalMs());
}

bool PageGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        m_view->setGeometry(m_area->rect());
    return QObject::eventFilter(watched, event);
}

// Asked for while a load is under way, a navigation gets no start of its own
// from the engine: the watch moves to it here.
void PageGuard::onNavigationRequested(QWebEngineNavigationRequest &request)
{
    if (!request.isMainFrame())
        return;
    if (request.navigationType() == QWebEngineNavigationRequest::RedirectNavigation) {
        m_stall.redirected(request.url());
        return;
    }
    ++m_load;
    // How the page before came no longer matters.
    if (m_check == Check::Outcome)
        stopChecking();
    m_stall.requested(m_clock.elapsed(), request.url());
    sampleLoad();
}

void PageGuard::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // A new load takes the place of a retry still to come.
        ++m_load;
        m_retryTimer->stop();
        stopChecking();
        m_stall.started(m_clock.elapsed(), info.url());
        sampleLoad();
        return;
    }
    // The end of a load the page has left already tells nothing of the page.
    if (!m_stall.loadEnded(info.url()))
        return;
    m_sampleTimer->stop();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (!info.isErrorPage()) {
            m_policy.loadSucceeded();
            m_retryTimer->stop();
            m_view->hide();
        }
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        onLoadFailed(info);
        break;
    case QWebEngineLoadingInfo::LoadStartedStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
}

void PageGuard::onLoadFailed(const QWebEngineLoadingInfo &info)
{
    const LoadErrorDomain domain = domainOf(info.errorDomain());
    LoadFailure failure = lorvane::classifyLoadFailure(domain, info.errorCode());
    if (failure == LoadFailure::None && !info.isErrorPage())
        return;
    // The engine's own error page, in its language, never stays in sight.
    if (failure == LoadFailure::None)
        failure = LoadFailure::Other;
    qCInfo(lcPage).noquote() << QStringLiteral(u"页面加载失败：%1 %2").arg(info.errorCode()).arg(info.url().toString());
    m_failed = info.url();
    if (!lorvane::showsOwnPage(domain, info.isErrorPage(), true)) {
        fail(failure);
        return;
    }
    judgeAnswerPage(domain, failure, {});
}

// An HTTP error answer the engine shows as it came: the client's view stays
// away only if the answer is a page worth showing.
void PageGuard::judgeAnswerPage(LoadErrorDomain domain, LoadFailure failure, const QByteArray &retryAfter)
{
    const quint64 load = m_load;
    m_page->runJavaScript(UsablePageScript, QWebEngineScript::ApplicationWorld,
                          [guard = QPointer<PageGuard>(this), load, domain, failure, retryAfter](const QVariant &usable) {
                              if (!guard || guard->m_load != load)
                                  return;
                              if (lorvane::showsOwnPage(domain, false, usable.toBool()))
                                  guard->showOwnPage(failure, retryAfter);
                              else
                                  guard->fail(failure);
                          });
}

// The page has come, but the engine told no end of its load and so nothing of
// its answer: the server is asked for it.
void PageGuard::onEndUntold()
{
    m_failed = m_page->url();
    m_check = Check::Outcome;
    m_serverCheck->check(m_failed);
}

void PageGuard::onOutcomeAnswered(int status, const QByteArray &retryAfter)
{
    const LoadFailure failure = lorvane::classifyLoadFailure(LoadErrorDomain::HttpStatusCode, status);
    // No answer outside the engine tells nothing against the page that came.
    if (status == 0 || failure == LoadFailure::None) {
        m_policy.loadSucceeded();
        m_view->hide();
        return;
    }
    qCInfo(lcPage).noquote() << QStringLiteral(u"页面加载失败：%1 %2").arg(status).arg(m_failed.toString());
    // The answer just asked for counts as the first check: its Retry-After
    // holds from now.
    judgeAnswerPage(LoadErrorDomain::HttpStatusCode, failure, retryAfter);
}

void PageGuard::sampleLoad()
{
    m_sampleTimer->start();
    onSampleDue();
}

void PageGuard::onSampleDue()
{
    if (!m_stall.watching()) {
        m_sampleTimer->stop();
        return;
    }
    if (m_stall.stalled(m_clock.elapsed())) {
        m_failed = m_page->requestedUrl();
        qCInfo(lcPage).noquote() << QStringLiteral(u"页面加载停滞：%1").arg(m_failed.toString());
        m_stall.ended();
        m_sampleTimer->stop();
        ++m_load;
        m_page->triggerAction(QWebEnginePage::Stop);
        fail(LoadFailure::TimedOut);
        return;
    }
    const quint64 load = m_load;
    m_page->runJavaScript(SampleScript, QWebEngineScript::ApplicationWorld,
                          [guard = QPointer<PageGuard>(this), load](const QVariant &result) {
                              const QVariantList values = result.toList();
                              if (!guard || guard->m_load != load || values.size() != 4)
                                  return;
                              if (guard->m_stall.sampled(guard->m_clock.elapsed(),
                                                         {values.at(0).toDouble(), values.at(1).toLongLong(),
                                                          values.at(2).toBool(), values.at(3).toBool()}))
                                  guard->onEndUntold();
                          });
}

void PageGuard::onProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode)
{
    qCInfo(lcPage).noquote() << QStringLiteral(u"页面进程结束：%1 %2").arg(statusName(status)).arg(exitCode);
    m_stall.ended();
    m_sampleTimer->stop();
    stopChecking();
    m_failed = m_page->url();
    if (m_policy.crashed(m_clock.elapsed())) {
        // The engine shows nothing until the page is loaded again.
        emit retryRequested(m_failed);
        return;
    }
    m_retryTimer->stop();
    showFailure(LoadFailure::PageCrashed);
}

void PageGuard::fail(LoadFailure failure)
{
    showFailure(failure);
    if (!lorvane::retriesBySelf(failure)) {
        m_retryTimer->stop();
        return;
    }
    watchNetwork();
    m_retryTimer->start(m_policy.nextRetryDelay());
}

// retryAfter: that of an answer just had, empty when none was asked for.
void PageGuard::showOwnPage(LoadFailure failure, const QByteArray &retryAfter)
{
    m_view->hide();
    if (failure != LoadFailure::ServerError) {
        m_retryTimer->stop();
        return;
    }
    m_check = Check::Recovery;
    watchNetwork();
    m_retryTimer->start(m_policy.nextCheckDelay(retryAfter, QDateTime::currentDateTimeUtc()));
}

void PageGuard::showFailure(LoadFailure failure)
{
    m_view->setCause(lorvane::loadFailureText(failure));
    m_view->setGeometry(m_area->rect());
    m_view->show();
    m_view->raise();
}

void PageGuard::stopChecking()
{
    m_check = Check::None;
    m_serverCheck->cancel();
}

void PageGuard::onServerAnswered(int status, const QByteArray &retryAfter)
{
    if (m_check == Check::None)
        return;
    if (m_check == Check::Outcome) {
        m_check = Check::None;
        onOutcomeAnswered(status, retryAfter);
        return;
    }
    if (status >= 500 && status <= 599) {
        m_retryTimer->start(m_policy.nextCheckDelay(retryAfter, QDateTime::currentDateTimeUtc()));
        return;
    }
    // Up again, or no answer outside the engine (a proxy only the engine
    // knows): the engine tries the page itself.
    stopChecking();
    emit retryRequested(m_failed);
}

void PageGuard::onRetryDue()
{
    m_retryTimer->stop();
    if (m_check == Check::Recovery)
        m_serverCheck->check(m_failed);
    else
        emit retryRequested(m_failed);
}

void PageGuard::reload()
{
    m_retryTimer->stop();
    stopChecking();
    emit retryRequested(m_failed);
}
