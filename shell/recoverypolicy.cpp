/*
 * Holds the retry delay and the recent crash times that decide when a page is tried again.
 */
#include "shell/recoverypolicy.h"

#include <algorithm>

namespace lorvane {

int RecoveryPolicy::nextRetryDelay()
{
    const int delay = m_nextDelay;
    // The delays run 2000, 4000 … 32000 ms, then stay at 60000, since 64000 is capped.
    m_nextDelay = std::min(m_nextDelay * 2, LongestRetryMs);
    return delay;
}

void RecoveryPolicy::loadSucceeded()
{
    m_nextDelay = FirstRetryMs;
}

bool RecoveryPolicy::crashed(qint64 nowMs)
{
    // Crashes a full minute old or older are dropped before the new one is counted.
    while (!m_crashes.empty() && nowMs - m_crashes.front() >= CrashWindowMs)
        m_crashes.pop_front();
    m_crashes.push_back(nowMs);
    return qsizetype(m_crashes.size()) < CrashLimit;
}

}
