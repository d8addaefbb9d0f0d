#pragma once
#include <QList>
#include <QUrl>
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
//
// A navigation asked for while another is under way takes its place. The
// engine may then tell the replaced one's end late, with its address, and
// neither the start nor the end of the new one: the watch moves to the new
// navigation when it is asked for, lets the replaced one's end pass, and
// tells when the new one's document has come, since the engine never will.
class LoadStallWatch
{
public:
    explicit LoadStallWatch(StallLimits limits = {}) : m_limits(limits) {}

    void setLimits(StallLimits limits) { m_limits = limits; }
    // How often to look at the page while a load is watched.
    int sampleIntervalMs() const;

    // A top-level navigation to address is asked for.
    void requested(qint64 nowMs, const QUrl &address);
    // The engine reports a load's start at address: of the navigation asked
    // for, or of one that comes without a request.
    void started(qint64 nowMs, const QUrl &address);
    // The watched navigation is sent on to address.
    void redirected(const QUrl &address);
    // The engine reports a load's end at address. Returns false, and the watch
    // goes on, where address is that of the navigation the watched one replaced.
    bool loadEnded(const QUrl &address);
    // The navigation to address brings no document (it became a download).
    void turnedAway(const QUrl &address);
    // Ends the watch, whatever it was on.
    void ended();
    bool watching() const { return m_watching; }
    // Returns true once, when the watched navigation's document has come
    // whole and painted after the engine told the replaced one's end: the
    // engine tells no end of it, so how it came is to be found out apart.
    bool sampled(qint64 nowMs, const PageSample &sample);
    bool stalled(qint64 nowMs) const;

private:
    void restart(qint64 nowMs);

    StallLimits m_limits;
    bool m_watching = false;
    // The watched navigation's addresses (start, redirects), and those of the
    // one it replaced.
    QList<QUrl> m_addresses;
    QList<QUrl> m_replacedAddresses;
    qint64 m_started = 0;
    qint64 m_lastProgress = 0;
    std::optional<double> m_replaced;
    std::optional<PageSample> m_last;
    bool m_painted = false;
    // The engine told the replaced one's end after the watched navigation
    // was asked for, and tells nothing more of it.
    bool m_endUntold = false;
};

}
