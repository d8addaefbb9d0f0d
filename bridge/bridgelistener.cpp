#include "bridge/bridgelistener.h"

#include "base/debuglog.h"
#include "bridge/bridgeserver.h"

#include <QThread>

#include <limits>

BridgeListener::BridgeListener(lorvane::BridgeRole role, quint16 firstPort, QObject *parent)
    : QObject(parent)
    , m_role(role)
    , m_nextPort(firstPort)
    , m_thread(new QThread(this))
{
    m_thread->setObjectName(role == lorvane::BridgeRole::Game ? QStringLiteral("bridge-game")
                                                             : QStringLiteral("bridge-launcher"));
}

BridgeListener::~BridgeListener()
{
    stop();
}

void BridgeListener::start()
{
    if (isActive())
        return;

    auto *server = new BridgeServer(m_role, m_timeouts);
    server->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, server, &QObject::deleteLater);
    connect(server, &BridgeServer::navigateRequested, this, &BridgeListener::navigateRequested);
    connect(server, &BridgeServer::tipRequested, this, &BridgeListener::tipRequested);
    m_thread->start();

    // The socket belongs to the listener's thread, so it is bound there; the GUI
    // thread waits for that alone.
    for (;;) {
        bool listening = false;
        QString error;
        QMetaObject::invokeMethod(
            server,
            [&] {
                listening = server->listen(m_nextPort, &error);
                m_port = listening ? server->port() : 0;
            },
            Qt::BlockingQueuedConnection);
        if (listening)
            break;
        // Wrapping to 0 would hand the choice to the system; the search ends here.
        if (m_nextPort == std::numeric_limits<quint16>::max()) {
            qCInfo(lcBridge).noquote() << QStringLiteral(u"TCPServer侦听异常：no port left up to 65535 (%1)").arg(error);
            m_thread->quit();
            m_thread->wait();
            return;
        }
        ++m_nextPort;
    }
    m_server = server;
}

void BridgeListener::stop()
{
    if (!isActive())
        return;
    QMetaObject::invokeMethod(m_server, &BridgeServer::close, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // The server was deleted on its thread as the thread finished.
    m_server = nullptr;
    m_port = 0;
}
