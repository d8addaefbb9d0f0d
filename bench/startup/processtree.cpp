/*
 * Reads /proc to find a process's tree and to total CPU time and proportional set size across it.
 * withDescendants scans every numeric /proc entry once, groups the pids by the parent named in
 * their stat file, and walks down from the given pid. cpuPercentOver and pssMegabytes both build
 * on that tree. A process whose files cannot be read is left out of the tree, or adds nothing to
 * the totals.
 */
#include "bench/startup/processtree.h"

#include "bench/startup/clock.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <unistd.h>

namespace processtree {

namespace {

QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fields of /proc/<pid>/stat after the command name, which may hold blanks:
// the first is the state (field 3).
QList<QByteArray> statFields(qint64 pid)
{
    const QByteArray stat = readProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // The command name sits in parentheses and may itself contain ')', so the last ')' marks its
    // end. mid(nameEnd + 2) skips that parenthesis and the space after it, leaving field 3 at
    // index 0.
    const qsizetype nameEnd = stat.lastIndexOf(')');
    return nameEnd < 0 ? QList<QByteArray>() : stat.mid(nameEnd + 2).split(' ');
}

// User and system time so far, in clock ticks, by process.
QHash<qint64, qint64> cpuTicks(const QList<qint64> &pids)
{
    QHash<qint64, qint64> ticks;
    for (qint64 pid : pids) {
        // utime and stime are fields 14 and 15.
        const QList<QByteArray> fields = statFields(pid);
        // Index 0 is field 3, so fields 14 and 15 are at indices 11 and 12.
        if (fields.size() > 12)
            ticks.insert(pid, fields.at(11).toLongLong() + fields.at(12).toLongLong());
    }
    return ticks;
}

}

QList<qint64> withDescendants(qint64 pid)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 child = entry.toLongLong(&isPid);
        const QList<QByteArray> fields = isPid ? statFields(child) : QList<QByteArray>();
        // Index 1 is field 4, the parent pid.
        if (fields.size() > 1)
            children[fields.at(1).toLongLong()].append(child);
    }
    QList<qint64> tree{pid};
    // tree grows while it is walked, so the walk is breadth-first: pid comes first and every
    // process precedes its children. Example: 10 with child 11, whose child is 12, gives [10, 11,
    // 12].
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree += children.value(tree.at(i));
    return tree;
}

double cpuPercentOver(qint64 pid, std::chrono::milliseconds stretch)
{
    const QHash<qint64, qint64> before = cpuTicks(withDescendants(pid));
    pause(stretch);
    const QHash<qint64, qint64> after = cpuTicks(withDescendants(pid));
    qint64 used = 0;
    // A process started meanwhile counts from nothing.
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        used += it.value() - before.value(it.key(), 0);
    // Example: 50 ticks used over 1000 ms, at 100 ticks a second, gives 100 ticks available and 50
    // percent of one core.
    const double ticks = double(sysconf(_SC_CLK_TCK)) * std::chrono::duration<double>(stretch).count();
    return 100.0 * double(used) / ticks;
}

double pssMegabytes(qint64 pid)
{
    qint64 kilobytes = 0;
    for (qint64 member : withDescendants(pid)) {
        const QByteArray rollup = readProcFile(QStringLiteral("/proc/%1/smaps_rollup").arg(member));
        for (const QByteArray &line : rollup.split('\n')) {
            // Pss lines are in kilobytes: "Pss: 2048 kB" adds 2048.
            if (line.startsWith("Pss:"))
                kilobytes += line.mid(4).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return double(kilobytes) / 1024.0;
}

qint64 startTicks(qint64 pid)
{
    // starttime is field 22.
    return statFields(pid).value(19).toLongLong();
}

}
