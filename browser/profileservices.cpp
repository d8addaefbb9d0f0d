/*
 * Creates a download keeper and a notification presenter, each given the profile.
 */
#include "browser/profileservices.h"

#include "browser/downloadkeeper.h"
#include "browser/notificationpresenter.h"

#include <QWebEngineProfile>

void attachProfileServices(QWebEngineProfile *profile)
{
    new DownloadKeeper(profile);
    new NotificationPresenter(profile);
}
