/*
 * Builds the launcher's redirect addresses by plain concatenation, inserting host, channel, type
 * and number verbatim with no encoding or checks, and lists the placeholder scripts for the first
 * blank page.
 */
#include "launcher/siteurls.h"

namespace lorvane {

QString portalUrl(const QString &portalHost, int channel, int number)
{
    return QStringLiteral("http://") + portalHost + QStringLiteral("/hot_update/url_redirect/jump")
        + QString::number(channel) + QStringLiteral(".html?type=0&ver=") + QString::number(number);
}

QString siteLinkUrl(const QString &resourceHost, int channel, int type, int number)
{
    // Unlike portalUrl, the path starts with "/publish" and the type is a parameter rather than
    // fixed at 0.
    return QStringLiteral("http://") + resourceHost + QStringLiteral("/publish/hot_update/url_redirect/jump")
        + QString::number(channel) + QStringLiteral(".html?type=") + QString::number(type)
        + QStringLiteral("&ver=") + QString::number(number);
}

QStringList placeholderScripts()
{
    return {
        QStringLiteral("document.write('<p align=\"center\"><font color=\"#cccccc\">loading\u2026\u2026</font></p>')"),
        QStringLiteral("document.body.style.backgroundColor='#0e0905';"),
        QStringLiteral("document.body.scroll='no';"),
    };
}

}
