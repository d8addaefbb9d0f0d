#pragma once
#include <QByteArray>
#include <QHttpServerResponse>
#include <QMap>
#include <QString>

// What the demo site answers, from a request's host and target alone. Each of
// the build's three hosts (portal, partner, resource) is served from its own
// folder under demo/site where it has one, then from demo/site/shared; the one
// game page stands at each game address, titled with that address's zone.
// "{{PORTAL}}", "{{PARTNER}}" and "{{RESOURCE}}" in pages are replaced by the
// hosts. Pages under /cache/ are cacheable and set a lasting cookie, so that
// clearing the client's cache can be seen from here.
class DemoSite
{
public:
    DemoSite();

    QHttpServerResponse answer(const QByteArray &host, const QByteArray &target) const;
    // Answers 503 to every target that starts with pathPrefix (none when empty),
    // as a server that is down for a while does.
    void setUnavailable(const QByteArray &pathPrefix) { m_unavailable = pathPrefix; }

private:
    QMap<QByteArray, QString> m_roots; // host -> folder
    QByteArray m_unavailable;
};
