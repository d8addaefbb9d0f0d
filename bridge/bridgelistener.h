#pragma once
#include "bridge/bridgerole.h"
#include "bridge/bridgetimeouts.h"
#include "bridge/tipchange.h"

#include <QObject>

class BridgeServer;
class QThread;

// A window's page-bridge listener on 127.0.0.1. It serves its connections on a
// thread of its own, so it answers while the GUI thread is busy; the window
// actions it recognises arrive as signals on the owner's thread. Start and stop
// on the owner's (GUI) thread.
class BridgeListener : public QObject
{
    Q_OBJECT

public:
    // firstPort is the port to try first; the listener moves up by one for every
    // port that cannot be bound and starts from there the next time (0: any free port).
    BridgeListener(lorvane::BridgeRole role, quint16 firstPort, QObject *parent = nullptr);
    ~BridgeListener() override;

    // Returns once listening, or once no port up to 65535 could be bound (the
    // listener then stays off and a debug line says why). Does nothing while
    // active.
    void start();
    // Closes every connection, each writing its line, and stops listening.
    void stop();
    // Takes effect at the next start.
    void setTimeouts(const BridgeTimeouts &timeouts) { m_timeouts = timeouts; }

    bool isActive() const { return m_server != nullptr; }
    // The bound port; 0 while inactive.
    quint16 port() const { return m_port; }

signals:
    void navigateRequested(const QString &address);
    void tipRequested(const lorvane::TipChange &change);

private:
    const lorvane::BridgeRole m_role;
    quint16 m_nextPort;
    BridgeTimeouts m_timeouts;
    QThread *const m_thread;
    BridgeServer *m_server = nullptr;
    quint16 m_port = 0;
};
