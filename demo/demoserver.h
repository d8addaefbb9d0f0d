#pragma once
#include "demo/demosite.h"

#include <QList>
#include <QObject>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// The demo site (DemoSite) served over HTTP on every address of the build's hosts.
class DemoServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray host;     // the Host header
        QByteArray target;   // path and query
        QByteArray cookie;   // the Cookie header
    };

    explicit DemoServer(QObject *parent = nullptr);

    // Listens on every address of the build's hosts; false if one cannot be bound.
    bool listen();
    QString errorString() const { return m_error; }
    const QList<Request> &requests() const { return m_requests; }
    // Holds every response back this long, so that tests can look at what the
    // client shows while a page is on its way.
    void setResponseDelay(int milliseconds) { m_delay = milliseconds; }
    // Answers 503 to every request whose path starts with pathPrefix (none when empty),
    // as a server that is down for a while does.
    void setUnavailable(const QByteArray &pathPrefix) { m_site.setUnavailable(pathPrefix); }

signals:
    // As the request is read, before it is answered.
    void requestServed(const DemoServer::Request &request);

private:
    void serve(const QHttpServerRequest &request, QHttpServerResponder &&responder);

    QHttpServer *const m_http;
    DemoSite m_site;
    QList<Request> m_requests;
    QString m_error;
    int m_delay = 0;
};
