/*
 * Asks a server with one GET how it answers, and reports the HTTP status and Retry-After header
 * through answered. Only one request runs at a time: check cancels the one before, and cancel
 * drops a running request without any answer.
 */
#include "browser/servercheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace {

// A server that takes longer to answer counts as not answering.
constexpr int AnswerTimeoutMs = 15000;

}

ServerCheck::ServerCheck(const QString &userAgent, QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_userAgent(userAgent)
{
}

void ServerCheck::check(const QUrl &url)
{
    cancel();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setTransferTimeout(AnswerTimeoutMs);
    m_reply = m_network->get(request);
    // The local copy lets the lambda report the reply it was made for, even after m_reply changes.
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void ServerCheck::cancel()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    // Disconnecting before abort keeps the aborted reply's finished from reaching onFinished, so
    // no answer comes for it.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void ServerCheck::onFinished(QNetworkReply *reply)
{
    m_reply = nullptr;
    reply->deleteLater();
    // Without an HTTP answer, such as on a timeout or network error, the attribute is invalid and
    // toInt gives 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    emit answered(status, reply->rawHeader("Retry-After"));
}
