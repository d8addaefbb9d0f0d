// The launcher's bridge listener from its window's side: started with the
// window, sending the browser where a page asks (and so handing a game over),
// stopped by the 60-second timer, by the hand-off and by the close button,
// which ends the run.
#include "tests/e2e/clientfixture.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"
#include "controls/picturebutton.h"
#include "launcher/launcherinputfilter.h"

#include <QTcpSocket>

using namespace e2e;

class LauncherBridgeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    LauncherWindow *launcher = nullptr;
    LauncherPage *portal = nullptr;
    quint16 port = 0; // the launcher's listener, as it came up

    bool launcherBridgeListens() const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(5000);
    }

    QTimer *timer() const { return portal->findChild<QTimer *>(QStringLiteral("bridgeTimeout")); }

    // Runs the application's loop as main() does and closes the launcher from its
    // close button; the loop's exit code, or -1 when the loop did not end.
    int closeFromButton()
    {
        auto *close = launcher->findChild<PictureButton *>(QStringLiteral("closeButton"));
        QTimer::singleShot(0, close, [close] { QTest::mouseClick(close, Qt::LeftButton); });
        QTimer::singleShot(20000, qApp, [] { qApp->exit(-1); });
        return qApp->exec();
    }

private slots:
    void init()
    {
        client = std::make_unique<e2e::TestClient>();
        launcher = client->launcher;
        portal = client->portal;
        QVERIFY(client->portalShown());
        port = portal->bridge()->port();
        QVERIFY(port != 0);
    }

    void cleanup() { client.reset(); }

    // A page's "jumpto" sends the launcher's browser to the address after the
    // hand-off prefix; then the timer stops the listener.
    void jumptoThenTimer()
    {
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), 60000);
        QTcpSocket page;
        page.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(page.waitForConnected(5000));
        page.write(commandBytes(QStringLiteral("jumpto#client://loadgame|http://%1/cache/page.html")
                                    .arg(QLatin1String(lorvane::build::PortalHost))));
        QTRY_VERIFY_WITH_TIMEOUT(portal->browser()->location().endsWith(QLatin1String("/cache/page.html")), 15000);

        timer()->start(0); // the minute passes at once
        QTRY_COMPARE(page.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(!launcherBridgeListens());

        QCOMPARE(closeFromButton(), 0);
        QVERIFY(!launcher->isVisible());
    }

    // A "jumpto" to a game page of the portal hands that game over.
    void jumptoHandsAGameOver()
    {
        const QString game = portalAddress(QStringLiteral("/index_game.html?server=4"));
        QTcpSocket page;
        page.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(page.waitForConnected(5000));
        page.write(commandBytes(QStringLiteral("jumpto#client://loadgame|") + game));
        QTRY_VERIFY_WITH_TIMEOUT(client->game->isVisible(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(client->game->browser()->location(), game, 15000);
        QVERIFY(!launcher->isVisible());
        QTRY_COMPARE(page.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(!launcherBridgeListens());
    }

    // The hand-off stops the listener and takes the launcher's input filter away;
    // closing the launcher after a return from the game still ends the run.
    void handOffThenClose()
    {
        QVERIFY(launcherBridgeListens());
        QVERIFY(client->client->findChild<LauncherInputFilter *>());
        e2e::evaluate(portal->browser(), QStringLiteral("document.getElementById('server1').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(client->game->isVisible(), 15000);
        QVERIFY(!launcher->isVisible());
        QVERIFY(!launcherBridgeListens());
        QVERIFY(!client->client->findChild<LauncherInputFilter *>());

        QVERIFY(e2e::clickButton(client->game, "backButton"));
        QVERIFY(QTest::qWaitForWindowExposed(launcher));
        QVERIFY(timer()->isActive());
        QCOMPARE(closeFromButton(), 0);
        QVERIFY(!timer()->isActive());
        QVERIFY(!launcherBridgeListens());
    }
};

LORVANE_E2E_MAIN(LauncherBridgeTest)
#include "tst_launcherbridge.moc"
