#pragma once
#include <QtGlobal>

#include <optional>

namespace lorvane {

// What the page showed at one moment of a top-level load.
struct PageSample
{
    double document = 0;     // the document's time origin: which document it is
    qint64 contentSize = 0;  // how much of it there is
    bool painted = false;    // something of it is on screen
    bool arrived = false;    // its whole answer has come
    friend bool operator==(const PageSample &, const PageSample &) = default;
};

// How long a top-level load may go without new content, and without
// anything painted from its start.
struct StallLimits
{
    int quietMs = 30000;
    int firstPaintMs = 60000;
};

// Tells a top-level load that has stalled: no new content for quietMs, or
// nothing painted firstPaintMs after it started. The first sample after the
// start is the document the load replaces; once the new one has come whole
// and is painted, what the page still loads (pictures, scripts) is its own
// business and the watch ends.
class LoadStallWatch
{
public:
    explicit LoadStallWatch(StallLimits limits = {}) : m_limits(limits) {}

    void setLimits(StallLimits limits) { m_limits = limits; }
    // How often to look at the page while a load is watched.
    int sampleIntervalMs() const;

    void started(qint64 nowMs);
    void ended();
    bool watching() const { return m_watching; }
    void sampled(qint64 nowMs, const PageSample &sample);
    bool stalled(qint64 nowMs) const;

private:
    StallLimits m_limits;
    bool m_watching = false;
    qint64 m_started = 0;
    qint64 m_lastProgress = 0;
    std::optional<double> m_replaced;
    std::optional<PageSample> m_last;
    bool m_painted = false;
};

}
