/*
 * Defines the four logging categories and formats the current local date and time for diagnostic
 * lines.
 */
#include "base/debuglog.h"

#include <QDateTime>
#include <QLocale>

Q_LOGGING_CATEGORY(lcBridge, "lorvane.bridge")
Q_LOGGING_CATEGORY(lcPage, "lorvane.page")
Q_LOGGING_CATEGORY(lcWindow, "lorvane.window")
Q_LOGGING_CATEGORY(lcApp, "lorvane.app")

namespace lorvane {

QString debugDateTime()
{
    // The system locale, so the stamp follows the user's regional settings.
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(now.time(), QLocale::LongFormat);
}

}
