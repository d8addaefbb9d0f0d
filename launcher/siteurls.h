#pragma once
#include <QString>
#include <QStringList>

// Addresses the launcher builds. `number` is a cache-busting number (0..32767).
namespace lorvane {

// "http://" + host + "/hot_update/url_redirect/jump" + channel + ".html?type=0&ver=" + number
QString portalUrl(const QString &portalHost, int channel, int number);

// The resource site's redirect page for link type 1..4:
// "http://" + host + "/publish/hot_update/url_redirect/jump" + channel + ".html?type=" + type + "&ver=" + number
QString siteLinkUrl(const QString &resourceHost, int channel, int type, int number);

// The scripts that write the loading placeholder into the first blank page, in order.
QStringList placeholderScripts();

}
