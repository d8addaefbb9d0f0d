#include "app/singleinstance.h"

#include "base/debuglog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <sys/un.h>

namespace {

// "activate", then a blank and the token when there is one, then a line end.
const QByteArray ActivateRequest = "activate";
// Tokens are short printable words; anything longer is no request.
constexpr qsizetype MaxToken = 1024;
// How long a later start waits for a running client that may still be on its
// way to listening.
constexpr int HandOverWaitMs = 5000;

bool usableToken(const QByteArray &token)
{
    if (token.size() > MaxToken)
        return false;
    return std::all_of(token.cbegin(), token.cend(), [](char c) { return c > ' ' && c < 0x7f; });
}

// The client's data folder, made if missing: the lock and the socket live there.
QString dataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString socketPathFor(const QString &folder)
{
    const QString beside = folder + QStringLiteral("/client.socket");
    if (QFile::encodeName(beside).size() < qsizetype(sizeof(sockaddr_un::sun_path)))
        return beside;
    const QByteArray name = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/lorvane-")
        + QString::fromLatin1(name) + QStringLiteral(".socket");
}

}

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder.isEmpty() ? dataFolder() : folder)
    , m_socketPath(socketPathFor(m_folder))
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
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath))
        qCInfo(lcApp).noquote() << QStringLiteral(u"second start not answered：") + m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

bool SingleInstance::activateRunning(const QByteArray &activationToken)
{
    if (m_lock.error() == QLockFile::PermissionError || m_lock.error() == QLockFile::UnknownError) {
        m_failure = QStringLiteral(u"无法在 Lorvane 的数据文件夹中建立锁文件，Lorvane 不能启动。\n%1")
                        .arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    const bool known = m_lock.getLockInfo(&pid, &host, &application);
    // A client on another machine that shares this home: its process cannot be
    // checked, and its socket is not reachable from here.
    if (known && !host.isEmpty() && host != QSysInfo::machineHostName()) {
        m_failure = QStringLiteral(u"Lorvane 正在另一台电脑（%1）上使用同一个用户文件夹，这里不能同时启动。\n"
                                   u"如果那台电脑上的 Lorvane 已经关闭，请删除下面的锁文件后再试：\n%2")
                        .arg(host, QDir::toNativeSeparators(m_lock.fileName()));
        return false;
    }

    const QByteArray request = ActivateRequest
        + (usableToken(activationToken) && !activationToken.isEmpty() ? ' ' + activationToken : QByteArray()) + '\n';
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < HandOverWaitMs) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(1000)) {
            socket.write(request);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (sent)
                return true;
        }
        QThread::msleep(100);
    }
    const QString process = known ? QStringLiteral(u"（进程 %1）").arg(pid) : QString();
    m_failure = QStringLiteral(u"Lorvane 已经在运行%1，但没有回应，无法切换到它。\n请先关闭正在运行的 Lorvane 再启动。")
                    .arg(process);
    return false;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only a whole request counts; anything else is dropped with its connection.
            const qsizetype longest = ActivateRequest.size() + 1 + MaxToken + 1;
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() >= longest)
                    socket->disconnectFromServer();
                return;
            }
            const QByteArray read = socket->readLine(longest + 1);
            const QByteArray line = read.endsWith('\n') ? read.chopped(1) : QByteArray();
            if (line == ActivateRequest) {
                emit activationRequested({});
            } else if (line.startsWith(ActivateRequest + ' ')) {
                const QByteArray token = line.mid(ActivateRequest.size() + 1);
                if (!token.isEmpty() && usableToken(token))
                    emit activationRequested(token);
            }
            socket->disconnectFromServer();
        });
    }
}
