// The page bridge as the client's own pages use it: a WebSocket from a page's
// script to a window's listener, beside raw connections, for the build's hosts
// only.
#include "tests/e2e/clientfixture.h"
#include "tests/e2e/traystandin.h"
#include "tests/unit/bridgepages.h"
#include "tests/unit/debuglines.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"

#include <QUrl>

using namespace e2e;

class BridgeWebSocketTest : public QObject
{
    Q_OBJECT

    e2e::TrayStandIn tray;
    std::unique_ptr<e2e::TestClient> client;

    // Runs a script that gives a promise in the browser's page and waits for
    // what the promise resolves to.
    QVariant settled(WebBrowser *browser, const QString &promise)
    {
        evaluate(browser, QStringLiteral("window.settled = undefined; (%1).then((v) => { window.settled = v; });")
                              .arg(promise));
        if (!waitForScript(browser, QStringLiteral("window.settled !== undefined")))
            return QStringLiteral("(never settled)");
        return evaluate(browser, QStringLiteral("window.settled"));
    }

    // The page opens a WebSocket it keeps, and has it answer into window.heldReply.
    bool holdWebSocket(WebBrowser *browser, quint16 port)
    {
        evaluate(browser, QStringLiteral("window.held = new WebSocket('ws://127.0.0.1:%1');"
                                         "held.binaryType = 'arraybuffer';"
                                         "held.onopen = () => { window.heldOpen = true; };"
                                         "held.onmessage = (e) => { window.heldReply = new TextDecoder().decode(e.data); };")
                              .arg(port));
        return waitForScript(browser, QStringLiteral("window.heldOpen === true"));
    }

    // The game window shows a game page of the demo site; its listener's port.
    quint16 showGame(const QString &address)
    {
        client->client->showGame(address);
        if (!waitForScript(client->game->browser(),
                           QStringLiteral("location.href === '%1' && document.readyState === 'complete'").arg(address)))
            return 0;
        return client->game->bridge()->port();
    }

private slots:
    void initTestCase()
    {
        debuglines::install();
        QVERIFY(tray.start());
    }

    void init()
    {
        debuglines::clear();
        client = std::make_unique<e2e::TestClient>();
        QVERIFY(client->portalShown());
    }

    void cleanup() { client.reset(); }

    // A game page's script greets the player over a WebSocket to the game
    // window's listener: the balloon shows with the page's title.
    void gamePageShowsATip()
    {
        const quint16 port = showGame(gameAddress("?server=1"));
        QVERIFY(port != 0);
        const qsizetype before = tray.notifications().size();

        const QString address = gameAddress("?server=2&bridge=") + QString::number(port);
        QCOMPARE(showGame(address), port);
        QTRY_COMPARE_WITH_TIMEOUT(tray.notifications().size(), before + 1, 15000);
        const e2e::Notification balloon = tray.notifications().constLast();
        QCOMPARE(balloon.summary, QStringLiteral(u"Lorvane 一区 烈焰山"));
        QCOMPARE(balloon.body, QStringLiteral(u"欢迎进入游戏，祝您游戏愉快！"));
        QCOMPARE(client->game->tip().icon(), lorvane::BalloonIcon::Info);
        QVERIFY(waitForScript(client->game->browser(), QStringLiteral("lorvaneLog.tipClosed === 1000")));
    }

    // The portal's button asks the launcher's listener for a game page, which
    // the launcher hands over.
    void portalPageHandsAGameOver()
    {
        LauncherWindow *launcher = client->launcher;
        LauncherPage *portal = client->portal;
        evaluate(portal->browser(), QStringLiteral("lorvaneBridge.launcherPort = %1;"
                                                     "document.getElementById('server6').click();")
                                          .arg(portal->bridge()->port()));
        QTRY_VERIFY_WITH_TIMEOUT(client->game->isVisible(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(client->game->browser()->location(),
                                  portalAddress(QStringLiteral("/index_game.html?server=6")), 15000);
        QVERIFY(!launcher->isVisible());
        QVERIFY(!portal->bridge()->isActive());
    }

    // A page of any other host gets no WebSocket: the handshake is refused, with
    // a line naming the page's origin.
    void foreignPageRefused()
    {
        const quint16 port = showGame(gameAddress("?server=1"));
        QVERIFY(port != 0);
        // The demo site's portal under another name: the same server, another origin.
        QUrl foreign(portalAddress(QStringLiteral("/elsewhere.html")));
        foreign.setHost(QStringLiteral("localhost"));
        client->client->showGame(foreign.toString());
        QVERIFY(waitForScript(client->game->browser(),
                              QStringLiteral("location.hostname === 'localhost' && document.readyState === 'complete'")));

        const QString opened = QStringLiteral("new Promise((resolve) => {"
                                              "  const socket = new WebSocket('ws://127.0.0.1:%1');"
                                              "  socket.onopen = () => resolve('open');"
                                              "  socket.onclose = (e) => resolve('closed ' + e.code);"
                                              "})")
                                   .arg(port);
        QCOMPARE(settled(client->game->browser(), opened).toString(), QStringLiteral("closed 1006"));
        foreign.setPath({});
        QVERIFY2(debuglines::lines().contains(u"WebSocket refused："_qs + foreign.toString(QUrl::StripTrailingSlash)),
                 qPrintable(debuglines::lines().join(u'\n')));

        // The game's own page still gets through.
        showGame(gameAddress("?server=1"));
        QCOMPARE(settled(client->game->browser(), QStringLiteral("lorvaneBridge.ask(%1, 'check')").arg(port)).toString(),
                 QStringLiteral("count:1"));
    }

    // "check" counts the launcher's raw and WebSocket connections together.
    void checkCountsBothKinds()
    {
        WebBrowser *portal = client->portal->browser();
        const quint16 port = client->portal->bridge()->port();
        RawPage program(port);
        QVERIFY(program.connected());
        QVERIFY(holdWebSocket(portal, port));

        program.send(commandBytes(QStringLiteral("check")));
        QTRY_COMPARE(program.received(), QByteArray("count:2"));
        QCOMPARE(settled(portal, QStringLiteral("lorvaneBridge.ask(%1, 'check')").arg(port)).toString(),
                 QStringLiteral("count:3"));
        evaluate(portal, QStringLiteral("held.send('check')"));
        QVERIFY(waitForScript(portal, QStringLiteral("window.heldReply === 'count:2'")));
    }

    void gameTakesOneConnectionOfEitherKind_data()
    {
        QTest::addColumn<bool>("pageFirst");
        QTest::newRow("page first, then a program") << true;
        QTest::newRow("program first, then a page") << false;
    }

    // The game window serves one connection, whichever kind comes first.
    void gameTakesOneConnectionOfEitherKind()
    {
        QFETCH(bool, pageFirst);
        const quint16 port = showGame(gameAddress("?server=1"));
        QVERIFY(port != 0);
        WebBrowser *page = client->game->browser();

        if (pageFirst) {
            QVERIFY(holdWebSocket(page, port));
            RawPage second(port);
            QVERIFY(second.connected());
            QTRY_VERIFY(second.closed());
            QCOMPARE(second.received(), QByteArray());
            evaluate(page, QStringLiteral("held.send('check')"));
            QVERIFY(waitForScript(page, QStringLiteral("window.heldReply === 'count:1'")));
            return;
        }
        RawPage first(port);
        QVERIFY(first.connected());
        first.send(commandBytes(QStringLiteral("check")));
        QTRY_COMPARE(first.received(), QByteArray("count:1"));
        QCOMPARE(settled(page, QStringLiteral("lorvaneBridge.ask(%1, 'check')").arg(port)), QVariant());
        first.send(commandBytes(QStringLiteral("check")));
        QTRY_COMPARE(first.received(), QByteArray("count:1count:1"));
    }
};

LORVANE_E2E_MAIN(BridgeWebSocketTest)
#include "moc_traystandin.cpp"
#include "tst_bridgewebsocket.moc"
