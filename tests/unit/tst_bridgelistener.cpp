/*
 * Drives BridgeListener through real local sockets, using RawPage clients from bridgepages.h and
 * the debug lines captured by debuglines.h. Each test starts a listener on port 0 (or a chosen
 * port), connects one or more pages, sends command bytes and then checks three things: the bytes
 * sent back, whether the connection closes, and which labelled debug lines appear. The message
 * handler is installed once in initTestCase and the captured lines are cleared before each test,
 * so each label check sees only its own test's lines.
 */
#include "bridge/requestviews.h"
#include "bridge/bridgelistener.h"
#include "tests/unit/bridgepages.h"
#include "tests/unit/debuglines.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

// QTest::addColumn and QFETCH need BridgeRole registered as a metatype to carry it in data rows.
Q_DECLARE_METATYPE(lorvane::BridgeRole)

using lorvane::BridgeRole;

namespace {

const QByteArray EchoPrefix("\xB7\xFE\xCE\xF1\xC6\xF7\xA3\xBA");

// A page that has been accepted: its "check" was answered.
std::unique_ptr<RawPage> acceptedPage(quint16 port, int count)
{
    // Returns null, not a failed QVERIFY, so the caller's QVERIFY reports the failure inside the
    // test function itself.
    auto page = std::make_unique<RawPage>(port);
    if (!page->connected())
        return {};
    page->send(lorvane::commandBytes("check"));
    // count is how many connections the listener should hold once this one is counted, so pages
    // opened one after another expect 1, 2, 3.
    const QByteArray expected = "count:" + QByteArray::number(count);
    if (!QTest::qWaitFor([&] { return page->received() == expected; }, 5000))
        return {};
    return page;
}

// Two taken ports in a row with a free one after them.
bool takeTwoPorts(QTcpServer &first, QTcpServer &second)
{
    // Asking the system for a free port and then binding next to it can race with other processes,
    // so the whole search is retried up to 50 times.
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        const quint16 port = probe.serverPort();
        probe.close();
        QTcpServer third;
        // The port < 65000 bound keeps port + 2 from wrapping past 65535. third is closed when it
        // leaves scope, so port + 2 was free a moment ago and is free again when this returns
        // true.
        if (port < 65000 && first.listen(QHostAddress::LocalHost, port)
            && second.listen(QHostAddress::LocalHost, port + 1)
            && third.listen(QHostAddress::LocalHost, port + 2))
            return true;
        // A partial success leaves first or second bound; both are closed so the next attempt can
        // listen again.
        first.close();
        second.close();
    }
    return false;
}

}

class TestBridgeListener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void answersThroughSocket_data();
    void answersThroughSocket();
    void pieceByPiece();
    void checkCountsLauncherConnections();
    void gameTakesOneConnection();
    void windowActionsArriveOnOwnerThread();
    void refusedAddressKeepsConnection();
    void failureLinesFollowDisconnect_data();
    void failureLinesFollowDisconnect();
    void failingRequestEndsOnlyItsConnection();
    void stopClosesEveryConnection();
    void takenPortsMoveUp();
    void startWhileActiveChangesNothing();
    void lastPortTakenLeavesListenerOff();
};

void TestBridgeListener::initTestCase()
{
    debuglines::install();
}

void TestBridgeListener::init()
{
    debuglines::clear();
}

void TestBridgeListener::answersThroughSocket_data()
{
    QTest::addColumn<BridgeRole>("role");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("staysOpen");

    const auto L = BridgeRole::Launcher;
    const auto G = BridgeRole::Game;
    const QByteArray policy = "<?xml version=\"1.0\" ?> <cross-domain-policy> "
                              "<allow-access-from domain=\"*\" to-ports=\"*\"/> </cross-domain-policy>";

    QTest::newRow("policy") << G << QByteArray("<policy-file-request/>") << policy << false;
    QTest::newRow("policy with zero byte") << L << QByteArray("<policy-file-request/>", 23) << policy << false;
    QTest::newRow("check") << G << lorvane::commandBytes("check") << QByteArray("count:1") << true;
    QTest::newRow("check ignores fields") << L << lorvane::commandBytes("check#x#y") << QByteArray("count:1") << true;
    QTest::newRow("ASCII check is echoed") << G << QByteArray("check") << EchoPrefix + "\xB5\xB5\x92\xCC" << true;
    QTest::newRow("Check is echoed") << L << lorvane::commandBytes("Check") << EchoPrefix + "Check" << true;
    QTest::newRow("two messages in one write") << G << lorvane::commandBytes("check") + lorvane::commandBytes("check")
                                               << EchoPrefix + "checkcheck" << true;
    QTest::newRow("jumpto on the game window") << G << lorvane::commandBytes("jumpto#x") << EchoPrefix + "jumpto#x" << true;
    QTest::newRow("showTip on the launcher") << L << lorvane::commandBytes("showTip#a#b#1") << EchoPrefix + "showTip#a#b#1"
                                             << true;
    QTest::newRow("two ASCII blanks") << G << QByteArray("  ") << EchoPrefix + "?" << true;
    QTest::newRow("single byte fails") << L << QByteArray("c") << QByteArray() << false;
    QTest::newRow("UTF-16 blanks fail") << G << QByteArray(" \0 \0", 4) << QByteArray() << false;
    QTest::newRow("jumpto alone fails") << L << lorvane::commandBytes("jumpto") << QByteArray() << false;
    QTest::newRow("showTip without number fails") << G << lorvane::commandBytes("showTip#a#b") << QByteArray() << false;
}

void TestBridgeListener::answersThroughSocket()
{
    QFETCH(BridgeRole, role);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(bool, staysOpen);

    BridgeListener listener(role, 0);
    listener.start();
    QVERIFY(listener.isActive());

    RawPage page(listener.port());
    QVERIFY(page.connected());
    page.send(request);
    // Rows that stay open append a check after the reply: the answer arrives on the same
    // connection, so the expected bytes are the reply followed by count:1.
    if (staysOpen) {
        QTRY_COMPARE(page.received(), reply);
        page.send(lorvane::commandBytes("check"));
        QTRY_COMPARE(page.received(), reply + "count:1");
    } else {
        // Rows that close must have sent exactly the reply before closing, which is empty for
        // every failing request.
        QTRY_VERIFY(page.closed());
        QCOMPARE(page.received(), reply);
    }
}

void TestBridgeListener::pieceByPiece()
{
    BridgeListener listener(BridgeRole::Game, 0);
    listener.start();
    RawPage page(listener.port());
    QVERIFY(page.connected());

    // Each write is answered by itself: ch and eck come back as two prefixed echoes, not as one
    // joined check.
    page.send(lorvane::commandBytes("ch"));
    QTRY_COMPARE(page.received(), EchoPrefix + "ch");
    page.send(lorvane::commandBytes("eck"));
    QTRY_COMPARE(page.received(), EchoPrefix + "ch" + EchoPrefix + "eck");
}

void TestBridgeListener::checkCountsLauncherConnections()
{
    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();

    RawPage first(listener.port());
    RawPage second(listener.port());
    RawPage third(listener.port());
    QVERIFY(first.connected() && second.connected() && third.connected());
    third.send(lorvane::commandBytes("check"));
    // A launcher counts every open connection, so the third page sees count:3. No labelled lines
    // are logged for these connects.
    QTRY_COMPARE(third.received(), "count:3");
    QVERIFY(debuglines::labels().isEmpty());
}

void TestBridgeListener::gameTakesOneConnection()
{
    BridgeListener listener(BridgeRole::Game, 0);
    listener.start();
    const auto first = acceptedPage(listener.port(), 1);
    QVERIFY(first);

    // A game listener that already holds a connection closes any further one without sending it
    // anything. Meanwhile the first page keeps working, and its count stays at 1.
    RawPage second(listener.port());
    QVERIFY(second.connected());
    QTRY_VERIFY(second.closed());
    QCOMPARE(second.received(), QByteArray());

    first->send(lorvane::commandBytes("check"));
    QTRY_COMPARE(first->received(), "count:1count:1");
    QCOMPARE(debuglines::labels(), QStringList{u"TCP连接成功："_qs});
}

void TestBridgeListener::windowActionsArriveOnOwnerThread()
{
    BridgeListener launcher(BridgeRole::Launcher, 0);
    BridgeListener game(BridgeRole::Game, 0);
    launcher.start();
    game.start();
    QSignalSpy navigations(&launcher, &BridgeListener::navigateRequested);
    QSignalSpy tips(&game, &BridgeListener::tipRequested);
    QThread *ownerThread = nullptr;
    // This lambda records the thread on which tipRequested is delivered, so the test can check it
    // is the thread that owns the listener.
    connect(&game, &BridgeListener::tipRequested, this, [&] { ownerThread = QThread::currentThread(); });

    RawPage toLauncher(launcher.port());
    QVERIFY(toLauncher.connected());
    toLauncher.send(lorvane::commandBytes("jumpto#client://loadgame|http://127.0.0.1:1/g.html"));
    QVERIFY(navigations.wait());
    // Only the address after the | is handed on, not the whole jumpto argument.
    QCOMPARE(navigations.at(0).at(0).toString(), "http://127.0.0.1:1/g.html");

    RawPage toGame(game.port());
    QVERIFY(toGame.connected());
    toGame.send(lorvane::commandBytes("showTip#Title#Text#2"));
    QVERIFY(tips.wait());
    const auto change = tips.at(0).at(0).value<lorvane::TipChange>();
    QVERIFY(change == (lorvane::TipChange{u"Title"_qs, u"Text"_qs, lorvane::BalloonIcon::Warning, true}));
    QCOMPARE(ownerThread, QThread::currentThread());

    // A failing tip still hands over what it set; the connection ends.
    toGame.send(lorvane::commandBytes("showTip#A#B#x"));
    QTRY_COMPARE(tips.size(), 2);
    // When the number field is not a number, the title and text are still delivered, with a
    // default icon and false.
    QVERIFY(tips.at(1).at(0).value<lorvane::TipChange>() == (lorvane::TipChange{u"A"_qs, u"B"_qs, {}, false}));
    QTRY_VERIFY(toGame.closed());
    // Requests handled as window actions send nothing back to the page.
    QCOMPARE(toLauncher.received(), QByteArray());
}

void TestBridgeListener::refusedAddressKeepsConnection()
{
    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    QSignalSpy navigations(&listener, &BridgeListener::navigateRequested);

    RawPage page(listener.port());
    QVERIFY(page.connected());
    page.send(lorvane::commandBytes("jumpto#client://loadgame|javascript:alert(1)"));
    // A refused address is logged with the address at the end of the line, and no navigation is
    // emitted.
    QTRY_VERIFY(!debuglines::lines().isEmpty());
    QVERIFY(debuglines::lines().at(0).endsWith("javascript:alert(1)"));
    page.send(lorvane::commandBytes("check"));
    QTRY_COMPARE(page.received(), "count:1");
    // Events are processed once so that a queued navigateRequested would reach the spy before its
    // size is checked.
    QCoreApplication::processEvents();
    QCOMPARE(navigations.size(), 0);
}

void TestBridgeListener::failureLinesFollowDisconnect_data()
{
    QTest::addColumn<BridgeRole>("role");
    QTest::addColumn<QStringList>("labels");

    // The labels expected, in order, when a single-byte request fails. A launcher logs no connect
    // label, while a game does.
    QTest::newRow("launcher") << BridgeRole::Launcher
                              << QStringList{u"TCP Disconnected："_qs, u"TCPServer异常："_qs};
    QTest::newRow("game") << BridgeRole::Game
                          << QStringList{u"TCP连接成功："_qs, u"TCP断开连接："_qs, u"TCPServer异常："_qs};
}

void TestBridgeListener::failureLinesFollowDisconnect()
{
    QFETCH(BridgeRole, role);
    QFETCH(QStringList, labels);

    BridgeListener listener(role, 0);
    listener.start();
    RawPage page(listener.port());
    QVERIFY(page.connected());
    page.send("c");
    QTRY_VERIFY(page.closed());
    QTRY_COMPARE(debuglines::labels(), labels);
    // Each line must carry text after the full-width colon. A line without one gives index -1 + 1
    // = 0, so the line must simply not be empty.
    for (const QString &line : debuglines::lines())
        QVERIFY2(line.size() > line.indexOf(QChar(0xFF1A)) + 1, qPrintable(line));
}

void TestBridgeListener::failingRequestEndsOnlyItsConnection()
{
    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    const auto survivor = acceptedPage(listener.port(), 1);
    const auto failing = acceptedPage(listener.port(), 2);
    QVERIFY(survivor && failing);

    failing->send(lorvane::commandBytes("jumpto"));
    QTRY_VERIFY(failing->closed());
    survivor->send(lorvane::commandBytes("check"));
    QTRY_COMPARE(survivor->received(), "count:1count:1");
    QVERIFY(!survivor->closed());
}

void TestBridgeListener::stopClosesEveryConnection()
{
    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    const quint16 listeningPort = listener.port();
    std::vector<std::unique_ptr<RawPage>> pages;
    for (int count = 1; count <= 3; ++count) {
        pages.push_back(acceptedPage(listeningPort, count));
        QVERIFY(pages.back());
    }

    listener.stop();
    QVERIFY(!listener.isActive());
    // The labels are checked right after stop() returns, with no waiting, so stop logs one
    // disconnect line for each of the three pages before returning.
    QCOMPARE(debuglines::labels(), QStringList(3, u"TCP Disconnected："_qs));
    for (const auto &page : pages)
        QTRY_VERIFY(page->closed());

    // After stop the port no longer accepts connections. A second stop on the stopped listener is
    // also exercised.
    RawPage late(listeningPort);
    QVERIFY(!late.connected());
    listener.stop();
}

void TestBridgeListener::takenPortsMoveUp()
{
    QTcpServer first;
    QTcpServer second;
    QVERIFY(takeTwoPorts(first, second));

    const quint16 firstPort = first.serverPort();
    BridgeListener listener(BridgeRole::Game, firstPort);
    listener.start();
    QVERIFY(listener.isActive());
    // Two taken ports push the listener up to firstPort + 2, and it logs nothing while moving
    // there.
    QCOMPARE(listener.port(), quint16(firstPort + 2));
    QVERIFY(debuglines::lines().isEmpty());
    {
        const auto page = acceptedPage(listener.port(), 1);
        QVERIFY(page);
    }

    // The search is never started over: the next start begins where this one ended.
    listener.stop();
    first.close();
    // The port is kept across stop and start, so freeing firstPort does not bring the listener
    // back to it.
    listener.start();
    QCOMPARE(listener.port(), quint16(firstPort + 2));
}

void TestBridgeListener::startWhileActiveChangesNothing()
{
    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    const quint16 listeningPort = listener.port();
    const auto page = acceptedPage(listeningPort, 1);
    QVERIFY(page);

    // A second start on an active listener keeps its port and its connections; the existing page
    // is still the only one counted.
    listener.start();
    QCOMPARE(listener.port(), listeningPort);
    page->send(lorvane::commandBytes("check"));
    QTRY_COMPARE(page->received(), "count:1count:1");
}

void TestBridgeListener::lastPortTakenLeavesListenerOff()
{
    QTcpServer blocker;
    // The listen result is ignored: 65535 is occupied whether this blocker or some other process
    // holds it.
    blocker.listen(QHostAddress::LocalHost, 65535); // taken either way

    BridgeListener listener(BridgeRole::Game, 65535);
    listener.start();
    QVERIFY(!listener.isActive());
    // With no port left to move up to, the listener stays inactive, reports port 0 and logs a
    // single label.
    QCOMPARE(listener.port(), quint16(0));
    QCOMPARE(debuglines::labels(), QStringList{u"TCPServer侦听异常："_qs});
    listener.stop();
}

QTEST_GUILESS_MAIN(TestBridgeListener)
#include "tst_bridgelistener.moc"
