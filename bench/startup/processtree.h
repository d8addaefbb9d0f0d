#pragma once
#include <QList>

#include <chrono>

// A process and everything it started, read from /proc.
namespace processtree {

// The process and its descendants.
QList<qint64> withDescendants(qint64 pid);
// The tree's user and system time over a stretch of time just waited out, in
// percent of one core.
double cpuPercentOver(qint64 pid, std::chrono::milliseconds stretch);
// The tree's proportional set size, in megabytes.
double pssMegabytes(qint64 pid);
// When the process started, in clock ticks since boot: orders processes by age.
qint64 startTicks(qint64 pid);

}
