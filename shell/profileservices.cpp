/*
 * Creates a download keeper and a notification presenter for the profile, keeping neither here.
 */
#include "shell/profileservices.h"

#include "shell/downloadkeeper.h"
#include "shell/notificationpresenter.h"

#include <QWebEngineProfile>

void attachProfileServices(QWebEngineProfile *profile)
{
    new DownloadKeeper(profile);
    new NotificationPresenter(profile);
}
