#include "demo/demoserver.h"

#include "buildconfig.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

using Status = QHttpServerResponder::StatusCode;

struct Response
{
    Status status = Status::Ok;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// One page under several addresses: the game page of each zone.
struct Alias
{
    const char *host;
    const char *path;
    const char *file; // under the site
    const char *zone;
};

const Alias Aliases[] = {
    {lorvane::build::PortalHost, "/game.html", "/portal/game.html", "一区 烈焰山"},
    {lorvane::build::PortalHost, "/index_game.html", "/portal/game.html", "四区 官方专区"},
    {lorvane::build::PartnerHost, "/playgame_1.html", "/portal/game.html", "三区 合作专区"},
};

QByteArray contentType(const QString &path)
{
    if (path.endsWith(QLatin1String(".html")))
        return "text/html; charset=utf-8";
    if (path.endsWith(QLatin1String(".js")))
        return "text/javascript; charset=utf-8";
    if (path.endsWith(QLatin1String(".css")))
        return "text/css; charset=utf-8";
    if (path.endsWith(QLatin1String(".png")))
        return "image/png";
    return "application/octet-stream";
}

Response errorPage(Status status, const QByteArray &code)
{
    return {status, {{"Content-Type", "text/html"}}, "<html><body><h1>" + code + "</h1></body></html>"};
}

void send(QHttpServerResponder &responder, const Response &response)
{
    responder.writeStatusLine(response.status);
    for (const auto &[name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    responder.writeBody(response.body);
}

}

DemoServer::DemoServer(QObject *parent)
    : QObject(parent)
    , m_http(new QHttpServer(this))
{
    const QString site = QStringLiteral(LORVANE_DEMO_SITE);
    m_roots.insert(lorvane::build::PortalHost, site + QStringLiteral("/portal"));
    m_roots.insert(lorvane::build::PartnerHost, site + QStringLiteral("/partner"));
    m_roots.insert(lorvane::build::ResourceHost, site + QStringLiteral("/resource"));
    // Every address comes here; the host picks the folder.
    m_http->route(QStringLiteral("/<arg>"),
                  [this](const QUrl &, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                      serve(request, std::move(responder));
                  });
}

bool DemoServer::listen()
{
    QList<QPair<QHostAddress, quint16>> endpoints;
    for (const QByteArray &host : m_roots.keys()) {
        const QUrl url(QStringLiteral("http://") + QString::fromLatin1(host));
        const QPair<QHostAddress, quint16> endpoint(QHostAddress(url.host()), quint16(url.port(80)));
        if (!endpoints.contains(endpoint))
            endpoints.append(endpoint);
    }
    for (const auto &[address, port] : endpoints) {
        auto *server = new QTcpServer(this);
        if (!server->listen(address, port)) {
            m_error = address.toString() + QLatin1Char(':') + QString::number(port) + QStringLiteral(": ") + server->errorString();
            return false;
        }
        m_http->bind(server);
    }
    return true;
}

void DemoServer::serve(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const Request seen{request.value("Host"), request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority),
                       request.value("Cookie")};
    m_requests.append(seen);
    emit requestServed(seen);

    const QString site = QStringLiteral(LORVANE_DEMO_SITE);
    const QString root = m_roots.value(seen.host);
    QString path = request.url().path();
    if (path.endsWith(QLatin1Char('/')))
        path += QStringLiteral("index.html");
    // An alias first, then the host's own folder, then the files every host shares.
    QString file = root + path;
    QByteArray zone;
    for (const Alias &alias : Aliases) {
        if (seen.host == alias.host && path == QLatin1String(alias.path)) {
            file = site + QLatin1String(alias.file);
            zone = alias.zone;
        }
    }
    if (!QFileInfo(file).isFile())
        file = site + QStringLiteral("/shared") + path;
    QFile content(file);
    const bool inside = !root.isEmpty() && !path.contains(QLatin1String(".."));

    Response response;
    if (!m_unavailable.isEmpty() && seen.target.startsWith(m_unavailable)) {
        response = errorPage(Status::ServiceUnavailable, "503");
        response.headers.emplaceBack("Retry-After", "5");
    } else if (inside && QFileInfo(file).isFile() && content.open(QIODevice::ReadOnly)) {
        response.body = content.readAll();
        if (contentType(file).startsWith("text/")) {
            response.body.replace("{{PORTAL}}", lorvane::build::PortalHost);
            response.body.replace("{{PARTNER}}", lorvane::build::PartnerHost);
            response.body.replace("{{RESOURCE}}", lorvane::build::ResourceHost);
            response.body.replace("{{ZONE}}", zone);
        }
        response.headers.emplaceBack("Content-Type", contentType(file));
        if (path.startsWith(QLatin1String("/cache/"))) {
            response.headers.emplaceBack("Cache-Control", "max-age=86400");
            response.headers.emplaceBack("Set-Cookie", "lorvane_login=demo-player; Max-Age=86400; Path=/");
        } else {
            response.headers.emplaceBack("Cache-Control", "no-store");
        }
    } else {
        response = errorPage(Status::NotFound, "404");
    }

    if (m_delay <= 0) {
        send(responder, response);
        return;
    }
    // Held back with the connection: a connection the client gives up in the
    // meantime takes the answer with it.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    QTimer::singleShot(m_delay, held->socket(), [held, response] { send(*held, response); });
}
