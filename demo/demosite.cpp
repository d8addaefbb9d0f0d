/*
 * Turns a request's host and target into a response. The 503 prefix check comes first, then the
 * file is looked up in the host's folder, as the game page or in the shared folder. Placeholders
 * are filled in text files, and the caching headers are chosen by path.
 */
#include "demo/demosite.h"

#include "buildconfig.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

using Status = QHttpServerResponse::StatusCode;

QString inSite(const QString &path)
{
    return QStringLiteral(LORVANE_DEMO_SITE) + path;
}

struct GameAddress
{
    const char *host;
    const char *path;
    const char *zone;
};

// Where the game page stands; the title carries the zone.
const GameAddress GameAddresses[] = {
    {lorvane::build::PortalHost, "/game.html", "一区 烈焰山"},
    {lorvane::build::PortalHost, "/index_game.html", "四区 官方专区"},
    {lorvane::build::PartnerHost, "/playgame_1.html", "三区 合作专区"},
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

QHttpServerResponse errorPage(Status status)
{
    // The body shows only the numeric code, for example 404.
    const QByteArray code = QByteArray::number(int(status));
    return QHttpServerResponse("text/html", "<html><body><h1>" + code + "</h1></body></html>", status);
}

}

DemoSite::DemoSite()
{
    m_roots.insert(lorvane::build::PortalHost, inSite(QStringLiteral("/portal")));
    m_roots.insert(lorvane::build::PartnerHost, inSite(QStringLiteral("/partner")));
    m_roots.insert(lorvane::build::ResourceHost, inSite(QStringLiteral("/resource")));
}

QHttpServerResponse DemoSite::answer(const QByteArray &host, const QByteArray &target) const
{
    // This is checked before the host, so under the prefix even an unknown host gets 503; the
    // prefix is matched against the raw target, query included.
    if (!m_unavailable.isEmpty() && target.startsWith(m_unavailable)) {
        QHttpServerResponse response = errorPage(Status::ServiceUnavailable);
        response.addHeader("Retry-After", "5");
        return response;
    }

    const QString root = m_roots.value(host);
    // The query plays no part in choosing the file.
    QString path = QUrl(QString::fromLatin1(target)).path();
    // Any '..' in the path, even inside a name such as a..b, answers 404.
    if (root.isEmpty() || path.contains(QLatin1String("..")))
        return errorPage(Status::NotFound);
    // A folder path such as /news/ serves /news/index.html.
    if (path.endsWith(QLatin1Char('/')))
        path += QStringLiteral("index.html");

    QByteArray zone;
    for (const GameAddress &address : GameAddresses) {
        // There is no break, so the last match would win, though each host and path pair appears
        // only once.
        if (host == address.host && path == QLatin1String(address.path))
            zone = address.zone;
    }
    // The game page at its addresses, else a host's own folder, then the files every host shares.
    QString name = zone.isEmpty() ? root + path : inSite(QStringLiteral("/game.html"));
    // A file missing from the host's folder, or a missing game page, falls back to the shared
    // folder with the same path.
    if (!QFileInfo(name).isFile())
        name = inSite(QStringLiteral("/shared") + path);
    QFile file(name);
    if (!QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly))
        return errorPage(Status::NotFound);

    // The type comes from the file actually served, not from the requested path.
    const QByteArray type = contentType(name);
    QByteArray body = file.readAll();
    if (type.startsWith("text/")) {
        body.replace("{{PORTAL}}", lorvane::build::PortalHost);
        body.replace("{{PARTNER}}", lorvane::build::PartnerHost);
        body.replace("{{RESOURCE}}", lorvane::build::ResourceHost);
        // Outside the game addresses ZONE becomes empty.
        body.replace("{{ZONE}}", zone);
    }
    QHttpServerResponse response(type, body);
    // Under /cache/ the page may be cached for a day (86400 seconds) and sets the login cookie;
    // elsewhere nothing is stored.
    if (path.startsWith(QLatin1String("/cache/"))) {
        response.addHeader("Cache-Control", "max-age=86400");
        response.addHeader("Set-Cookie", "lorvane_login=demo-player; Max-Age=86400; Path=/");
    } else {
        response.addHeader("Cache-Control", "no-store");
    }
    return response;
}
