// The client as the desktop session meets it, started as its own program: a
// logout (SIGTERM) keeps the login, also when the signal comes again while the
// client ends; a hangup it was started to ignore (nohup) stays ignored; and a
// second start only brings the running client forward, also a game hidden in
// the tray, with the token its desktop gave it.
#include "tests/e2e/clientfixture.h"
#include "tests/e2e/traystandin.h"

#include "app/singleinstance.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>

#include <csignal>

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
    static std::unique_ptr<QProcess> startClient(const QString &home, const QProcessEnvironment &extra = {})
    {
        auto process = clientProcess(home, extra);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QStringLiteral(LORVANE_CLIENT), {});
        return process;
    }

    static std::unique_ptr<QProcess> clientProcess(const QString &home, const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(extra);
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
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

    // The client has the login: it sends the cookie back with a request.
    bool loginSentBack(qsizetype fromRequest) const
    {
        for (qsizetype i = fromRequest; i < server.requests().size(); ++i) {
            if (server.requests().at(i).cookie.contains("lorvane_login=demo-player"))
                return true;
        }
        return false;
    }

    // A running client, started in home, that the portal has logged in.
    std::unique_ptr<QProcess> loggedInClient(const QString &home)
    {
        const qsizetype before = portalRequests().size();
        auto client = startClient(home);
        if (!QTest::qWaitFor([&] { return portalRequests().size() > before; }, 20000)
            || !QTest::qWaitFor([] { return listening(lorvane::LauncherBridgePort); }, 10000))
            return client;
        // The portal sends pages that log the player in with a lasting cookie,
        // until the cookie comes back: then the engine holds it.
        const qsizetype from = server.requests().size();
        for (int round = 0; round < 20 && !loginSentBack(from); ++round) {
            QTcpSocket page;
            page.connectToHost(QHostAddress::LocalHost, lorvane::LauncherBridgePort);
            if (!page.waitForConnected(5000))
                return client;
            page.write(commandBytes(QStringLiteral("jumpto#client://loadgame|http://%1/cache/page.html?%2")
                                        .arg(QLatin1String(lorvane::build::PortalHost))
                                        .arg(round)));
            QTest::qWaitFor([&] { return loginSentBack(from); }, 500);
        }
        return client;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        QVERIFY(tray.start());
    }

    void logoutKeepsTheLogin_data()
    {
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<bool>("againUntilEnded");
        QTest::newRow("SIGTERM") << QList<int>{SIGTERM} << false;
        QTest::newRow("SIGTERM twice, 50 ms apart") << QList<int>{SIGTERM, SIGTERM} << false;
        QTest::newRow("SIGINT, then SIGTERM every 50 ms until it has ended") << QList<int>{SIGINT} << true;
    }

    // The engine writes its cookies while the client ends: a session manager
    // that asks again, or a second Ctrl+C, must not cut that short.
    void logoutKeepsTheLogin()
    {
        QFETCH(QList<int>, sent);
        QFETCH(bool, againUntilEnded);
        QTemporaryDir home;
        const qsizetype from = server.requests().size();
        auto first = loggedInClient(home.path());
        QVERIFY2(loginSentBack(from), "the portal did not log the player in");

        for (int signalNumber : sent) {
            QCOMPARE(::kill(first->processId(), signalNumber), 0);
            first->waitForFinished(50);
        }
        QDeadlineTimer ending(20000);
        while (againUntilEnded && first->state() != QProcess::NotRunning && !ending.hasExpired()) {
            ::kill(first->processId(), SIGTERM);
            first->waitForFinished(50);
        }
        QVERIFY(first->state() == QProcess::NotRunning || first->waitForFinished(20000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);

        const qsizetype before = portalRequests().size();
        auto second = startClient(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(portalRequests().size(), before + 1, 20000);
        QVERIFY(portalRequests().last().cookie.contains("lorvane_login=demo-player"));
        second->terminate();
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitCode(), 0);
    }

    // Started under nohup: a closed terminal's SIGHUP does not end the
    // client; SIGTERM still does.
    void ignoredHangupStaysIgnored()
    {
        QTemporaryDir home;
        QProcessEnvironment stderrLogging;
        stderrLogging.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        auto client = clientProcess(home.path(), stderrLogging);
        client->setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        const qsizetype before = portalRequests().size();
        client->start(QStringLiteral(LORVANE_CLIENT), {});
        QTRY_VERIFY_WITH_TIMEOUT(portalRequests().size() > before, 20000);

        // Pending together, the lower-numbered SIGHUP is delivered first.
        QCOMPARE(::kill(client->processId(), SIGHUP), 0);
        QCOMPARE(::kill(client->processId(), SIGTERM), 0);
        QVERIFY(client->waitForFinished(20000));
        QCOMPARE(client->exitStatus(), QProcess::NormalExit);
        QCOMPARE(client->exitCode(), 0);
        const QStringList lines = QString::fromUtf8(client->readAllStandardError()).split(QLatin1Char('\n'));
        const auto handled = [&lines](int signalNumber) {
            const QString line = QStringLiteral(u"signal：%1").arg(signalNumber);
            return std::any_of(lines.cbegin(), lines.cend(), [&line](const QString &seen) { return seen.endsWith(line); });
        };
        QVERIFY(handled(SIGTERM));
        QVERIFY(!handled(SIGHUP));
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
        e2e::StartedClient client({0, 0});
        connect(&instance, &SingleInstance::activationRequested, &client.starter, &ClientStarter::bringToFront);
        QVERIFY(client.start());
        QVERIFY(QTest::qWaitForWindowExposed(client.launcher()));
        QVERIFY(waitForScript(client.portal()->browser(),
                              QStringLiteral("document.readyState === 'complete' && !!document.getElementById('server1')")));
        evaluate(client.portal()->browser(), QStringLiteral("document.getElementById('server1').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(client.game()->isVisible(), 15000);
        client.game()->hideToTray();
        QVERIFY(!client.game()->isVisible());

        // This process answers the second start while it waits for it. The
        // desktop's token goes along, for the compositor to let the window forward.
        QSignalSpy requested(&instance, &SingleInstance::activationRequested);
        QProcessEnvironment launchedByDesktop;
        launchedByDesktop.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("kwin-token_42"));
        auto second = startClient(qEnvironmentVariable("HOME"), launchedByDesktop);
        QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 20000);
        QCOMPARE(second->exitCode(), 0);
        QTRY_VERIFY(client.game()->isVisible());
        QVERIFY(!client.launcher()->isVisible());
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toByteArray(), QByteArray("kwin-token_42"));
    }
};

LORVANE_E2E_MAIN(SessionTest)
#include "moc_traystandin.cpp"
#include "tst_session.moc"
