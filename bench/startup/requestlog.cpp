#include "bench/startup/requestlog.h"

#include "demo/demoserver.h"

RequestLog::RequestLog()
{
    m_thread.start();
}

RequestLog::~RequestLog()
{
    m_thread.quit();
    m_thread.wait();
}

bool RequestLog::listen(QString *error)
{
    // A server that could not bind every address is dropped whole, so that a
    // later try does not find its own half.
    auto *server = new DemoServer;
    server->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, server, &QObject::deleteLater);
    // Runs in the server's thread, as the request is read.
    QObject::connect(server, &DemoServer::requestServed, server, [this](const DemoServer::Request &request) {
        const Clock::time_point now = Clock::now();
        QMutexLocker locker(&m_mutex);
        m_arrivals.append({request.target, now});
    });
    bool listening = false;
    QMetaObject::invokeMethod(server, &DemoServer::listen, Qt::BlockingQueuedConnection, &listening);
    if (!listening) {
        QMetaObject::invokeMethod(server, &DemoServer::errorString, Qt::BlockingQueuedConnection, error);
        QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    }
    return listening;
}

std::optional<Clock::time_point> RequestLog::firstAfter(Clock::time_point since, const QByteArray &targetStart) const
{
    QMutexLocker locker(&m_mutex);
    for (const Arrival &arrival : m_arrivals) {
        if (arrival.at >= since && arrival.target.startsWith(targetStart))
            return arrival.at;
    }
    return std::nullopt;
}
