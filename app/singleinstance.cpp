#include "app/singleinstance.h"

#include "shell/debuglog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

const QByteArray ActivateRequest = "activate\n";

// The client's data folder, made if missing: the lock and the socket live there.
QString dataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString socketPath(const QString &folder)
{
    return folder + QStringLiteral("/client.socket");
}

}

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
    , m_folder(dataFolder())
    , m_lock(m_folder + QStringLiteral("/client.lock"))
{
    // Held for the client's whole run: never stale by age, only when its
    // process is gone.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::claim()
{
    if (!m_lock.tryLock(0))
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath(m_folder));
    if (!m_server->listen(socketPath(m_folder)))
        lorvane::debugLine(QStringLiteral(u"second start not answered：") + m_server->errorString());
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

bool SingleInstance::activateRunning()
{
    // The running client may still be on its way to listening.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QLocalSocket socket;
        socket.connectToServer(socketPath(m_folder));
        if (socket.waitForConnected(1000)) {
            socket.write(ActivateRequest);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(100);
    }
    return false;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only a whole request counts; anything else is dropped with its connection.
            if (socket->bytesAvailable() < ActivateRequest.size())
                return;
            if (socket->read(ActivateRequest.size()) == ActivateRequest)
                emit activationRequested();
            socket->disconnectFromServer();
        });
    }
}
