#pragma once
#include <QtGlobal>

#include <deque>

namespace lorvane {

// When a window tries its page again by itself: after a failed load at growing
// intervals (2, 4, 8 ... up to 60 s), and after a crash of the page's process
// at once, unless the page has crashed three times within a minute.
class RecoveryPolicy
{
public:
    static constexpr int FirstRetryMs = 2000;
    static constexpr int LongestRetryMs = 60000;
    static constexpr int CrashLimit = 3;
    static constexpr qint64 CrashWindowMs = 60000;

    // The wait before the next retry of a failed load; each call doubles the next.
    int nextRetryDelay();
    // A page came: the next failure starts from the first interval again.
    void loadSucceeded();
    // The page's process ended at nowMs (a monotonic clock): true if the page
    // is to be brought back at once, false if it has crashed too often.
    bool crashed(qint64 nowMs);

private:
    int m_nextDelay = FirstRetryMs;
    std::deque<qint64> m_crashes;
};

}
