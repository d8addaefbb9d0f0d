#include "base/recoverypolicy.h"

#include <algorithm>

namespace lorvane {

int RecoveryPolicy::nextRetryDelay()
{
    const int delay = m_nextDelay;
    m_nextDelay = std::min(m_nextDelay * 2, LongestRetryMs);
    return delay;
}

int RecoveryPolicy::nextCheckDelay(QByteArrayView retryAfter, const QDateTime &now)
{
    const std::optional<qint64> asked = retryAfterMs(retryAfter, now);
    if (!asked)
        return nextRetryDelay();
    // Never faster than the first interval, whatever the server says.
    return int(std::clamp<qint64>(*asked, FirstRetryMs, LongestServerWaitMs));
}

void RecoveryPolicy::loadSucceeded()
{
    m_nextDelay = FirstRetryMs;
}

bool RecoveryPolicy::crashed(qint64 nowMs)
{
    while (!m_crashes.empty() && nowMs - m_crashes.front() >= CrashWindowMs)
        m_crashes.pop_front();
    m_crashes.push_back(nowMs);
    return qsizetype(m_crashes.size()) < CrashLimit;
}

std::optional<qint64> retryAfterMs(QByteArrayView value, const QDateTime &now)
{
    const QByteArray text = value.toByteArray().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        bool ok = false;
        const qint64 seconds = text.toLongLong(&ok);
        // Beyond any sensible wait (or beyond the number type): the longest.
        if (!ok || seconds > RecoveryPolicy::LongestServerWaitMs / 1000)
            return RecoveryPolicy::LongestServerWaitMs;
        return seconds * 1000;
    }
    // An HTTP date ends in "GMT", which Qt's RFC 2822 reading does not take.
    QString date = QString::fromLatin1(text);
    if (date.endsWith(QLatin1String(" GMT")))
        date.replace(date.size() - 3, 3, QStringLiteral("+0000"));
    const QDateTime when = QDateTime::fromString(date, Qt::RFC2822Date);
    if (!when.isValid())
        return std::nullopt;
    return std::max<qint64>(0, now.msecsTo(when));
}

}
