#pragma once
#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// Asks a server for an address in the background, outside the page, to learn
// whether it answers again: one request at a time, without the player's
// cookies, under the engine's user agent.
class ServerCheck : public QObject
{
    Q_OBJECT
public:
    ServerCheck(const QString &userAgent, QObject *parent);

    void check(const QUrl &url);
    void cancel();

signals:
    // status is the HTTP status, 0 when no answer came; retryAfter is the
    // answer's Retry-After header, empty when it had none.
    void answered(int status, const QByteArray &retryAfter);

private:
    void onFinished(QNetworkReply *reply);

    QNetworkAccessManager *const m_network;
    const QString m_userAgent;
    QNetworkReply *m_reply = nullptr;
};
