#pragma once
// The client's debug lines as a test sees them: every line of the "lorvane.*"
// categories, from any thread, passed on to the previous handler as well.
#include <QByteArrayView>
#include <QMutex>
#include <QStringList>

namespace debuglines {

inline QMutex mutex;
inline QStringList captured;
inline QtMessageHandler previous = nullptr;

inline void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArrayView(context.category).startsWith("lorvane.")) {
        QMutexLocker lock(&mutex);
        captured.append(message);
    }
    previous(type, context, message);
}

// Call once, before the first line.
inline void install()
{
    previous = qInstallMessageHandler(capture);
}

inline void clear()
{
    QMutexLocker lock(&mutex);
    captured.clear();
}

inline QStringList lines()
{
    QMutexLocker lock(&mutex);
    return captured;
}

// Each line up to and including its label's full-width colon.
inline QStringList labels()
{
    QStringList labels;
    for (const QString &line : lines())
        labels.append(line.left(line.indexOf(QChar(0xFF1A)) + 1));
    return labels;
}

}
