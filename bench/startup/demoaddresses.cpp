/*
 * Builds the demo site's addresses from the build's portal host and channel. portalTarget is the
 * path part of portal 0's address.
 */
#include "bench/startup/demoaddresses.h"

#include "buildconfig.h"
#include "launcher/siteurls.h"

#include <QUrl>

namespace demoaddresses {

QString portal(int number)
{
    return lorvane::portalUrl(QLatin1String(lorvane::build::PortalHost), lorvane::build::Channel, number);
}

QByteArray portalTarget()
{
    return QUrl(portal(0)).path().toLatin1();
}

QString game(const QString &query)
{
    return QStringLiteral("http://%1%2?%3").arg(QLatin1String(lorvane::build::PortalHost),
                                                QLatin1String(GameTarget), query);
}

}
