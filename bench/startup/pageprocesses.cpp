#include "bench/startup/pageprocesses.h"

#include "bench/startup/processtree.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace pageprocesses {

namespace {

QList<QByteArray> arguments(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\0') : QList<QByteArray>();
}

qsizetype threadCount(qint64 pid)
{
    return QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The engine forks its page processes from its zygote, and the engine here
// leaves them the zygote's command line rather than writing --type=renderer
// over it. A zygote runs one thread (it could not fork safely otherwise); a
// page process runs many. Helpers that need no sandbox come from the other
// zygote, the one marked --no-zygote-sandbox.
bool isPageProcess(qint64 pid)
{
    const QList<QByteArray> args = arguments(pid);
    if (args.contains("--type=renderer"))
        return true;
    return args.contains("--type=zygote") && !args.contains("--no-zygote-sandbox") && threadCount(pid) > 1;
}

}

QList<qint64> of(qint64 pid)
{
    QList<qint64> pages;
    for (qint64 member : processtree::withDescendants(pid).mid(1)) {
        if (isPageProcess(member))
            pages.append(member);
    }
    std::stable_sort(pages.begin(), pages.end(), [](qint64 one, qint64 other) {
        return processtree::startTicks(one) < processtree::startTicks(other);
    });
    return pages;
}

}
