/*
 * Follows one top-level load from its request or start until it ends, stalls, or a sample shows
 * its new document whole and painted. requested and started both call restart, which clears what
 * was sampled. redirected adds addresses, and loadEnded, turnedAway and ended stop the watch.
 * sampled records progress, which stalled compares with the limits. The two address lists let an
 * end reported for the replaced navigation pass without stopping the watch.
 */
#include "base/loadstallwatch.h"

#include <algorithm>
#include <utility>

namespace lorvane {

int LoadStallWatch::sampleIntervalMs() const
{
    // With the default limits, min(30000, 60000) / 6 = 5000 ms; very short limits never give less
    // than 50 ms.
    return std::max(50, std::min(m_limits.quietMs, m_limits.firstPaintMs) / 6);
}

void LoadStallWatch::requested(qint64 nowMs, const QUrl &address)
{
    // The previous navigation's addresses become the replaced ones, so that its late end is
    // recognised.
    m_replacedAddresses = std::exchange(m_addresses, {address});
    restart(nowMs);
}

void LoadStallWatch::started(qint64 nowMs, const QUrl &address)
{
    // Mostly the start of the navigation asked for last; a blank page comes
    // without a request.
    if (!m_addresses.contains(address))
        m_replacedAddresses = std::exchange(m_addresses, {address});
    restart(nowMs);
}

void LoadStallWatch::restart(qint64 nowMs)
{
    m_watching = true;
    m_started = nowMs;
    m_lastProgress = nowMs;
    m_replaced.reset();
    m_last.reset();
    m_painted = false;
    m_endUntold = false;
}

void LoadStallWatch::redirected(const QUrl &address)
{
    m_addresses.append(address);
}

bool LoadStallWatch::loadEnded(const QUrl &address)
{
    if (m_replacedAddresses.contains(address) && !m_addresses.contains(address)) {
        // The engine closes its load with this end: it gives the watched
        // navigation no start and no end of its own after it.
        m_endUntold = m_watching;
        return false;
    }
    m_watching = false;
    return true;
}

void LoadStallWatch::turnedAway(const QUrl &address)
{
    if (m_addresses.contains(address))
        m_watching = false;
}

void LoadStallWatch::ended()
{
    m_watching = false;
    m_endUntold = false;
}

bool LoadStallWatch::sampled(qint64 nowMs, const PageSample &sample)
{
    if (!m_watching)
        return false;
    // The first sample only records the document being replaced and counts as no progress.
    if (!m_replaced) {
        m_replaced = sample.document;
        m_last = sample;
        return false;
    }
    if (sample != *m_last)
        m_lastProgress = nowMs;
    m_last = sample;
    // While the old document is shown, or nothing is painted, the first-paint limit keeps running.
    if (sample.document == *m_replaced || !sample.painted)
        return false;
    m_painted = true;
    if (!sample.arrived)
        return false;
    m_watching = false;
    // True only if the replaced one's end came during this watch, and cleared so that it is told
    // once.
    return std::exchange(m_endUntold, false);
}

bool LoadStallWatch::stalled(qint64 nowMs) const
{
    return m_watching
        && (nowMs - m_lastProgress >= m_limits.quietMs || (!m_painted && nowMs - m_started >= m_limits.firstPaintMs));
}

}
