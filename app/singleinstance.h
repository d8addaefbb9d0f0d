#pragma once
#include <QLockFile>
#include <QObject>

class QLocalServer;

// One client per player: the first start holds a lock in the client's data
// folder (where its web profile lives) and listens on a local socket beside
// it; a later start finds the lock held, asks the running client through the
// socket to come forward, and goes. A lock or socket left by a killed client
// never blocks a start: the lock names its process, and the socket is made
// anew by whoever holds the lock.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);

    // True when this process is the client: it holds the lock and listens.
    bool claim();
    // Asks the running client to come forward; true if it was reached.
    bool activateRunning();

signals:
    // A later start asked the running client to come forward.
    void activationRequested();

private:
    void onNewConnection();

    const QString m_folder;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};
