#include "demo/demoserver.h"

#include "buildconfig.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

const QByteArray HeaderEnd("\r\n\r\n");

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

QByteArray header(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

}

DemoServer::DemoServer(QObject *parent)
    : QObject(parent)
{
    const QString site = QStringLiteral(LORVANE_DEMO_SITE);
    m_roots.insert(lorvane::build::PortalHost, site + QStringLiteral("/portal"));
    m_roots.insert(lorvane::build::PartnerHost, site + QStringLiteral("/partner"));
    m_roots.insert(lorvane::build::ResourceHost, site + QStringLiteral("/resource"));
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
        connect(server, &QTcpServer::newConnection, this, [this, server] {
            while (QTcpSocket *socket = server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    return true;
}

void DemoServer::onReadyRead(QTcpSocket *socket)
{
    // One request per read is enough for a browser's GETs; the buffer holds partial heads.
    QByteArray buffered = socket->property("buffered").toByteArray() + socket->readAll();
    qsizetype end;
    while ((end = buffered.indexOf(HeaderEnd)) >= 0) {
        const QByteArray head = buffered.left(end);
        buffered.remove(0, end + HeaderEnd.size());
        const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
        if (requestLine.size() < 2)
            continue;
        serve(socket, {header(head, "host"), requestLine.at(1), header(head, "cookie")});
    }
    socket->setProperty("buffered", buffered);
}

void DemoServer::serve(QTcpSocket *socket, const Request &request)
{
    m_requests.append(request);
    emit requestServed(request);

    const QString root = m_roots.value(request.host);
    QString path = QUrl(QString::fromLatin1(request.target)).path();
    if (path.endsWith(QLatin1Char('/')))
        path += QStringLiteral("index.html");
    // A host's own folder first, then the files every host shares.
    QString file = root + path;
    if (!QFileInfo(file).isFile())
        file = QStringLiteral(LORVANE_DEMO_SITE "/shared") + path;
    QFile content(file);
    const bool inside = !root.isEmpty() && !path.contains(QLatin1String(".."));
    QByteArray response;
    if (!m_unavailable.isEmpty() && request.target.startsWith(m_unavailable)) {
        const QByteArray body = "<html><body><h1>503</h1></body></html>";
        response = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/html\r\nRetry-After: 5\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    } else if (inside && QFileInfo(file).isFile() && content.open(QIODevice::ReadOnly)) {
        QByteArray body = content.readAll();
        if (contentType(file).startsWith("text/")) {
            body.replace("{{PORTAL}}", lorvane::build::PortalHost);
            body.replace("{{PARTNER}}", lorvane::build::PartnerHost);
            body.replace("{{RESOURCE}}", lorvane::build::ResourceHost);
        }
        response = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType(file) + "\r\n";
        if (path.startsWith(QLatin1String("/cache/")))
            response += "Cache-Control: max-age=86400\r\nSet-Cookie: lorvane_login=demo-player; Max-Age=86400; Path=/\r\n";
        else
            response += "Cache-Control: no-store\r\n";
        response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    } else {
        const QByteArray body = "<html><body><h1>404</h1></body></html>";
        response = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    if (m_delay > 0) {
        QTimer::singleShot(m_delay, socket, [socket, response] { socket->write(response); });
        return;
    }
    socket->write(response);
}
