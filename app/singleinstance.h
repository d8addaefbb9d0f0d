#pragma once
#include <QLockFile>
#include <QObject>

class QLocalServer;

// One client per player: the first start holds a lock in the client's data
// folder (where its web profile lives) and listens on a local socket beside
// it; a later start finds the lock held, asks the running client through the
// socket to come forward, passing on the launching desktop's activation token,
// and goes. A lock or socket left by a killed client never blocks a start: the
// lock names its process, and the socket is made anew by whoever holds the lock.
//
// Where the data folder's path is too long for a socket's address, the socket
// lives in the user's runtime folder under a name made from the data folder.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // folder: where the lock lives; the client's data folder when empty.
    explicit SingleInstance(const QString &folder = {}, QObject *parent = nullptr);

    // True when this process is the client: it holds the lock and listens.
    bool claim();
    // Asks the running client to come forward; true if it was reached. When
    // not, failure() says why.
    bool activateRunning(const QByteArray &activationToken = {});
    // Why this start could neither claim the client nor hand over to it, in
    // the player's words.
    QString failure() const { return m_failure; }

signals:
    // A later start asked the running client to come forward, with the token
    // its desktop gave it (empty when none).
    void activationRequested(const QByteArray &activationToken);

private:
    void onNewConnection();

    const QString m_folder;
    const QString m_socketPath;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QString m_failure;
};
