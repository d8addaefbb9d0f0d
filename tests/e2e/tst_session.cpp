// The client as the desktop session meets it, started as its own program: a
// logout (SIGTERM) keeps the login, and a second start only brings the running
// client forward, also a game hidden in the tray.
#include "tests/e2e/clientfixture.h"
#include "tests/e2e/traystandin.h"

#include "app/singleinstance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>

using namespace e2e;

namespace {

bool listening(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2000);
}

}

class SessionTest : public QObject
{
    Q_OBJECT

    DemoServer server;
    TrayStandIn tray;

    // The client program, with home and data folders under home.
    static std::unique_ptr<QProcess> startClient(const QString &home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QStringLiteral(LORVANE_CLIENT), {});
        return process;
    }

    // The requests for the portal's redirect page seen so far.
    QList<DemoServer::Request> portalRequests() const
    {
        QList<DemoServer::Request> found;
        for (const DemoServer::Request &request : server.requests()) {
            if (request.target.startsWith("/hot_update/url_redirect/jump24.html"))
                found << request;
        }
        return found;
    }

    bool servedPath(const QByteArray &path) const
    {
        for (const DemoServer::Request &request : server.requests()) {
            if (request.target.startsWith(path))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        QVERIFY(tray.start());
    }

    void logoutKeepsTheLogin()
    {
        QTemporaryDir home;
        auto first = startClient(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(portalRequests().size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(listening(lorvane::LauncherBridgePort), 10000);

        // The portal logs the player in: a lasting cookie.
        QTcpSocket page;
        page.connectToHost(QHostAddress::LocalHost, lorvane::LauncherBridgePort);
        QVERIFY(page.waitForConnected(5000));
        page.write(commandBytes(QStringLiteral("jumpto#client://loadgame|http://%1/cache/page.html")
                                    .arg(QLatin1String(lorvane::build::PortalHost))));
        QTRY_VERIFY_WITH_TIMEOUT(servedPath("/cache/page.html"), 10000);
        QTest::qWait(1000);

        first->terminate(); // SIGTERM, as a logout sends
        QVERIFY(first->waitForFinished(20000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);

        auto second = startClient(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(portalRequests().size(), 2, 20000);
        QVERIFY(portalRequests().last().cookie.contains("lorvane_login=demo-player"));
        second->terminate();
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitCode(), 0);
    }

    void secondStartGoes()
    {
        QTemporaryDir home;
        const qsizetype before = portalRequests().size();
        auto first = startClient(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(portalRequests().size(), before + 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(listening(lorvane::LauncherBridgePort), 10000);

        auto second = startClient(home.path());
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(portalRequests().size(), before + 1);
        QVERIFY(!listening(lorvane::LauncherBridgePort + 1));
        QCOMPARE(first->state(), QProcess::Running);

        // A client that was killed leaves its lock and socket behind: the next start is not kept out.
        first->kill();
        QVERIFY(first->waitForFinished(10000));
        auto third = startClient(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(portalRequests().size(), before + 2, 20000);
        third->terminate();
        QVERIFY(third->waitForFinished(20000));
        QCOMPARE(third->exitCode(), 0);
    }

    // The running client here is this test's own, wired as main() wires it,
    // in this test's home.
    void secondStartShowsTheGameFromTheTray()
    {
        SingleInstance instance;
        QVERIFY(instance.claim());
        Client client({0, 0});
        connect(&instance, &SingleInstance::activationRequested, &client, &Client::bringToFront);
        QSignalSpy ready(&client, &Client::ready);
        client.start();
        QVERIFY(ready.wait(30000));
        QVERIFY(QTest::qWaitForWindowExposed(client.launcher()));
        QVERIFY(waitForScript(client.launcher()->browser(),
                              QStringLiteral("document.readyState === 'complete' && !!document.getElementById('server1')")));
        evaluate(client.launcher()->browser(), QStringLiteral("document.getElementById('server1').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(client.game()->isVisible(), 15000);
        client.game()->hideToTray();
        QVERIFY(!client.game()->isVisible());

        // This process answers the second start while it waits for it.
        auto second = startClient(qEnvironmentVariable("HOME"));
        QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 20000);
        QCOMPARE(second->exitCode(), 0);
        QTRY_VERIFY(client.game()->isVisible());
        QVERIFY(!client.launcher()->isVisible());
    }
};

LORVANE_E2E_MAIN(SessionTest)
#include "moc_traystandin.cpp"
#include "tst_session.moc"
