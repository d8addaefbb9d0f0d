/*
 * Binds one TCP server to each distinct address and port of the build's hosts, records every
 * request, and answers it from DemoSite, at once or after the configured delay.
 */
#include "demo/demoserver.h"

#include "buildconfig.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

DemoServer::DemoServer(QObject *parent)
    : QObject(parent)
    , m_http(new QHttpServer(this))
{
    // Every path of every host is the site's to answer.
    m_http->route("/<arg>", [this](const QUrl &, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        serve(request, std::move(responder));
    });
}

bool DemoServer::listen()
{
    QList<QPair<QHostAddress, quint16>> endpoints;
    for (const char *host : {lorvane::build::PortalHost, lorvane::build::PartnerHost, lorvane::build::ResourceHost}) {
        // A host without a port falls back to port 80, and two hosts with the same address and
        // port are bound once.
        const QUrl url(QStringLiteral("http://") + QLatin1String(host));
        const QPair<QHostAddress, quint16> endpoint(QHostAddress(url.host()), quint16(url.port(80)));
        if (!endpoints.contains(endpoint))
            endpoints.append(endpoint);
    }
    for (const auto &[address, port] : endpoints) {
        auto *server = new QTcpServer(m_http);
        // The first failure stops the loop and puts its address and port in m_error; servers bound
        // before it stay bound.
        if (!server->listen(address, port)) {
            m_error = address.toString() + QLatin1Char(':') + QString::number(port) + QStringLiteral(": ") + server->errorString();
            delete server;
            return false;
        }
        m_http->bind(server);
    }
    return true;
}

void DemoServer::serve(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    // The target keeps the encoded path and query, without scheme or host.
    const Request seen{request.value("Host"), request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority),
                       request.value("Cookie")};
    m_requests.append(seen);
    emit requestServed(seen);

    QHttpServerResponse response = m_site.answer(seen.host, seen.target);
    // A zero or negative delay answers at once.
    if (m_delay <= 0) {
        response.write(std::move(responder));
        return;
    }
    // The answer waits with its connection, and goes with it if the client leaves first.
    auto held = std::make_shared<std::pair<QHttpServerResponder, QHttpServerResponse>>(std::move(responder),
                                                                                      std::move(response));
    // The shared pair lets the copied lambda own the move-only responder and the response until
    // the timer fires.
    QTimer::singleShot(m_delay, held->first.socket(), [held] { held->second.write(std::move(held->first)); });
}
