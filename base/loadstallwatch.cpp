#include "base/loadstallwatch.h"

#include <algorithm>

namespace lorvane {

int LoadStallWatch::sampleIntervalMs() const
{
    return std::max(50, std::min(m_limits.quietMs, m_limits.firstPaintMs) / 6);
}

void LoadStallWatch::started(qint64 nowMs)
{
    m_watching = true;
    m_started = nowMs;
    m_lastProgress = nowMs;
    m_replaced.reset();
    m_last.reset();
    m_painted = false;
}

void LoadStallWatch::ended()
{
    m_watching = false;
}

void LoadStallWatch::sampled(qint64 nowMs, const PageSample &sample)
{
    if (!m_watching)
        return;
    if (!m_replaced) {
        m_replaced = sample.document;
        m_last = sample;
        return;
    }
    if (sample != *m_last)
        m_lastProgress = nowMs;
    m_last = sample;
    if (sample.document == *m_replaced || !sample.painted)
        return;
    m_painted = true;
    if (sample.arrived)
        m_watching = false;
}

bool LoadStallWatch::stalled(qint64 nowMs) const
{
    return m_watching
        && (nowMs - m_lastProgress >= m_limits.quietMs || (!m_painted && nowMs - m_started >= m_limits.firstPaintMs));
}

}
