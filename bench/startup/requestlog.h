#pragma once
#include "bench/startup/clock.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

#include <optional>

// The demo site, served from a thread of its own so that its requests are
// timed as they arrive while the benchmark watches the screen.
class RequestLog
{
public:
    RequestLog();
    ~RequestLog();

    // False, with the reason, if one of the site's addresses cannot be bound;
    // it may be tried again.
    bool listen(QString *error);
    // When the first request whose path and query begin with the given text came
    // in, at or after an instant.
    std::optional<Clock::time_point> firstAfter(Clock::time_point since, const QByteArray &targetStart) const;

private:
    struct Arrival
    {
        QByteArray target;
        Clock::time_point at;
    };

    QThread m_thread;
    mutable QMutex m_mutex;
    QList<Arrival> m_arrivals;
};
