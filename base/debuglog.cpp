#include "base/debuglog.h"

#include <QDateTime>
#include <QLocale>

Q_LOGGING_CATEGORY(lcClient, "lorvane")

namespace lorvane {

void debugLine(const QString &line)
{
    qCInfo(lcClient).noquote() << line;
}

QString debugDateTime()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(now.time(), QLocale::LongFormat);
}

}
