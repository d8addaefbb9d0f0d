#pragma once
#include <QByteArrayView>
#include <QDateTime>

#include <deque>
#include <optional>

namespace lorvane {

// When a window tries its page again by itself: after a failed load at growing
// intervals (2, 4, 8 ... up to 60 s), and after a crash of the page's process
// at once, unless the page has crashed three times within a minute. While an
// operator's own error page is shown, the server is asked again when its
// Retry-After says, and otherwise at the same intervals.
class RecoveryPolicy
{
public:
    static constexpr int FirstRetryMs = 2000;
    static constexpr int LongestRetryMs = 60000;
    // A longer Retry-After, or a date further off, is taken as this: a mistaken
    // header must not keep the player out for hours.
    static constexpr int LongestServerWaitMs = 600000;
    static constexpr int CrashLimit = 3;
    static constexpr qint64 CrashWindowMs = 60000;

    // The wait before the next retry of a failed load; each call doubles the next.
    int nextRetryDelay();
    // The wait before the server is asked again, after an answer with the given
    // Retry-After value (empty when it had none) received at now.
    int nextCheckDelay(QByteArrayView retryAfter, const QDateTime &now);
    // A page came: the next failure starts from the first interval again.
    void loadSucceeded();
    // The page's process ended at nowMs (a monotonic clock): true if the page
    // is to be brought back at once, false if it has crashed too often.
    bool crashed(qint64 nowMs);

private:
    int m_nextDelay = FirstRetryMs;
    std::deque<qint64> m_crashes;
};

// The wait a Retry-After value asks for (delay-seconds or an HTTP date),
// nothing when it is not one.
std::optional<qint64> retryAfterMs(QByteArrayView value, const QDateTime &now);

}
