// Downloads from the pages: saved in the player's download folder under the
// server's name made free, with the served bytes, and seen at a tray icon of
// their own; one that breaks off or outlives the client leaves nothing.
#include "tests/e2e/clientfixture.h"
#include "tests/e2e/traystandin.h"

#include "buildconfig.h"
#include "browser/downloadkeeper.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDirIterator>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineProfile>

using namespace e2e;
using namespace Qt::StringLiterals;

namespace {

const QString GuideName = QStringLiteral(u"Lorvane 新手指南.txt");
const QString BrokenName = QStringLiteral("broken.bin");

// Serves an attachment that never ends: its head promises more than is sent,
// until the test breaks the connection off; from then on it hangs up on every
// request (the engine tries a broken download again a few times).
class StallingServer : public QObject
{
    Q_OBJECT
public:
    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                if (m_broken) {
                    socket->abort();
                    continue;
                }
                m_sockets << socket;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                  "Content-Disposition: attachment; filename=\"broken.bin\"\r\n"
                                  "Content-Length: 4194304\r\n\r\n");
                    socket->write(QByteArray(256 * 1024, 'x'));
                });
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1/broken.bin").arg(m_server.serverPort()); }

    void setServing() { m_broken = false; }

    void breakOff()
    {
        m_broken = true;
        for (QTcpSocket *socket : std::exchange(m_sockets, {}))
            socket->abort();
    }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    bool m_broken = false;
};

// Stands in for the desktop's file manager.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

}

class DownloadsTest : public QObject
{
    Q_OBJECT

    e2e::TrayStandIn tray;
    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;
    DownloadKeeper *keeper = nullptr;
    QDir folder;
    StallingServer stalling;

    QList<e2e::Notification> balloons() const { return tray.notifications(); }
    e2e::Notification lastBalloon() const { return balloons().value(balloons().size() - 1); }

    QStringList files() const { return folder.entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // A click on the game page's download link, through the window system.
    void clickDownloadLink() { QVERIFY(clickElement(game->browser(), QStringLiteral("download"))); }

    // The file's bytes once it is there under its name and nothing is left under a partial one.
    QByteArray savedBytes(const QString &name)
    {
        const bool done = QTest::qWaitFor([&] {
            return files().contains(name) && files().filter(QStringLiteral(".part")).isEmpty();
        }, 15000);
        if (!done)
            return QByteArray("not saved: ") + files().join(QLatin1Char('|')).toUtf8();
        QFile file(folder.filePath(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Starts the stalling download and waits until it is being written.
    bool startStalledDownload()
    {
        stalling.setServing();
        evaluate(game->browser(), QStringLiteral("location.href = '%1'").arg(stalling.address()));
        return QTest::qWaitFor([&] {
            const QStringList partial = folder.entryList({BrokenName + QStringLiteral("*")}, QDir::Files | QDir::Hidden);
            return !partial.isEmpty() && QFileInfo(folder.filePath(partial.first())).size() > 0;
        }, 15000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tray.start());
        QVERIFY(stalling.listen());
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
        keeper = game->browser()->page()->profile()->findChild<DownloadKeeper *>();
        QVERIFY(keeper);
        folder.setPath(DownloadKeeper::folder());
        QCOMPARE(folder.path(), qEnvironmentVariable("HOME") + QStringLiteral(u"/下载"));
        game->show();
        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QVERIFY(waitForElement(game->browser(), QStringLiteral("download")));
        QVERIFY(e2e::gamePageDraws(game));
        QVERIFY(!keeper->trayIcon()->isVisible());
    }

    void cleanupTestCase() { client.reset(); }

    // The demo page's link, twice: the second keeps the first and takes a numbered name.
    void sameNameTwice()
    {
        QFile served(QLatin1String(lorvane::build::SourceDir) + QStringLiteral("/demo/site/shared/files/lorvane-guide.txt"));
        QVERIFY(served.open(QIODevice::ReadOnly));
        const QByteArray bytes = served.readAll();

        const qsizetype before = balloons().size();
        clickDownloadLink();
        QCOMPARE(savedBytes(GuideName), bytes);
        QVERIFY(keeper->trayIcon()->isVisible());
        QTRY_COMPARE(balloons().size(), before + 2);
        QCOMPARE(balloons().at(before), (e2e::Notification{"dialog-information", u"开始下载"_qs, GuideName}));
        QCOMPARE(lastBalloon().summary, QStringLiteral(u"下载完成"));
        QVERIFY(lastBalloon().body.startsWith(GuideName));
        QCOMPARE(keeper->trayIcon()->toolTip(), QStringLiteral(u"下载完成：") + GuideName);

        clickDownloadLink();
        const QString second = QStringLiteral(u"Lorvane 新手指南 (1).txt");
        QCOMPARE(savedBytes(second), bytes);
        const QStringList both = files();
        QCOMPARE(QSet<QString>(both.cbegin(), both.cend()), (QSet<QString>{GuideName, second}));
        QTRY_COMPARE(lastBalloon().summary, QStringLiteral(u"下载完成"));
        QVERIFY(lastBalloon().body.startsWith(second));
    }

    // Files a page makes itself, named by its link.
    void madeByThePage_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("blob") << "URL.createObjectURL(new Blob(['存档 1'], {type: 'application/octet-stream'}))"
                              << u"存档.sav"_qs << u"存档.sav"_qs << QByteArray("\xe5\xad\x98\xe6\xa1\xa3 1");
        QTest::newRow("data address") << "'data:application/octet-stream;base64,AAEC/w=='"
                                      << "bytes.bin" << "bytes.bin" << QByteArray("\x00\x01\x02\xff", 4);
        QTest::newRow("hidden name") << "'data:text/plain,abc'" << ".hidden" << "hidden" << QByteArray("abc");
    }

    void madeByThePage()
    {
        QFETCH(QString, href);
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QFETCH(QByteArray, bytes);
        evaluate(game->browser(), QStringLiteral(
            "(() => { const a = document.createElement('a'); a.href = %1; a.download = '%2';"
            " document.body.appendChild(a); a.click(); a.remove(); })()").arg(href, name));
        QCOMPARE(savedBytes(saved), bytes);
    }

    // A click on the finished balloon opens the folder with the desktop's file
    // manager; the icon has done its job then.
    void finishedBalloonOpensTheFolder()
    {
        QVERIFY(keeper->trayIcon()->isVisible());
        QTRY_COMPARE(lastBalloon().summary, QStringLiteral(u"下载完成"));
        UrlRecorder fileManager;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &fileManager, "open");
        QDBusMessage click = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                        QStringLiteral("org.freedesktop.Notifications"),
                                                        QStringLiteral("ActionInvoked"));
        click << uint(balloons().size()) << QStringLiteral("default");
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("lorvane-tray-standin")).send(click));
        QTRY_COMPARE(fileManager.opened, (QList<QUrl>{QUrl::fromLocalFile(folder.path())}));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY(!keeper->trayIcon()->isVisible());
    }

    // Progress on the icon while it runs; broken off, nothing is left of it.
    void brokenOffLeavesNothing()
    {
        const QStringList before = files();
        QVERIFY2(startStalledDownload(), qPrintable(files().join(QLatin1Char('|'))));
        QVERIFY(keeper->trayIcon()->isVisible());
        // 256 KiB of 4 MiB.
        QTRY_COMPARE(keeper->trayIcon()->toolTip(), QStringLiteral(u"正在下载 broken.bin：6%"));
        stalling.breakOff();
        QTRY_COMPARE_WITH_TIMEOUT(lastBalloon(), (e2e::Notification{"dialog-warning", u"下载失败"_qs, BrokenName}), 15000);
        QCOMPARE(files(), before);
        QCOMPARE(keeper->trayIcon()->toolTip(), QStringLiteral(u"下载失败：") + BrokenName);
    }

    // Nothing of a download lands in the client's own folders.
    void nothingInTheClientsFolders()
    {
        for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
            QDirIterator it(QStandardPaths::writableLocation(location), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                QVERIFY2(!file.contains(u"新手指南") && !file.contains(BrokenName) && !file.contains(u"存档"), qPrintable(file));
            }
        }
    }

    // Last: the client ends while a download runs.
    void clientEndsMidDownload()
    {
        const QStringList before = files();
        QVERIFY(startStalledDownload());
        QTimer::singleShot(0, client->client, &::Client::quit);
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(-1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(files(), before);
        QVERIFY(!keeper->trayIcon()->isVisible());
    }
};

int main(int argc, char **argv)
{
    e2e::isolateUserFolders();
    // The desktop's download folder as a Chinese desktop names it; made by the
    // client at the first download.
    QFile userDirs(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"));
    if (!QDir().mkpath(QFileInfo(userDirs).path()) || !userDirs.open(QIODevice::WriteOnly)
        || userDirs.write("XDG_DOWNLOAD_DIR=\"$HOME/\xe4\xb8\x8b\xe8\xbd\xbd\"\n") < 0)
        qFatal("user-dirs.dirs not written");
    userDirs.close();
    applyRendererChoice();
    LorvaneApplication app(argc, argv);
    DownloadsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "moc_traystandin.cpp"
#include "tst_downloads.moc"
