/*
 * Hands out one named engine profile, made on the first call and reused after.
 */
#include "shell/webprofile.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

QWebEngineProfile *clientProfile()
{
    // Parented to the application object, so the application must exist before the first call.
    static QWebEngineProfile *profile = new QWebEngineProfile(QStringLiteral("Lorvane"), QCoreApplication::instance());
    return profile;
}
