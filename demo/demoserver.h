#pragma once
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server for the demo site. Each of the build's three hosts
// (portal, partner, resource) is served from its own folder under demo/site,
// then from demo/site/shared;
// "{{PORTAL}}", "{{PARTNER}}" and "{{RESOURCE}}" in pages are replaced by the
// hosts. Pages under /cache/ are cacheable and set a lasting cookie, so that
// clearing the client's cache can be seen from here.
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
    void setUnavailable(const QByteArray &pathPrefix) { m_unavailable = pathPrefix; }

signals:
    void requestServed(const DemoServer::Request &request);

private:
    void onReadyRead(QTcpSocket *socket);
    void serve(QTcpSocket *socket, const Request &request);

    QMap<QByteArray, QString> m_roots; // host -> folder
    QList<Request> m_requests;
    QString m_error;
    int m_delay = 0;
    QByteArray m_unavailable;
};
