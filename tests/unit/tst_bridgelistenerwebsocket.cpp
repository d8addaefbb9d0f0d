// The bridge listener's WebSocket side: the same port, commands, count and
// limits as raw connections, for the build's own pages only.
#include "bridge/bridgelistener.h"
#include "bridge/bridgepass.h"
#include "bridge/requestviews.h"
#include "buildconfig.h"
#include "tests/unit/bridgepages.h"
#include "tests/unit/debuglines.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(lorvane::BridgeRole)

using lorvane::BridgeRole;

namespace {

const QByteArray EchoPrefix("\xB7\xFE\xCE\xF1\xC6\xF7\xA3\xBA");

QByteArray statusLine(const QByteArray &response)
{
    return response.left(response.indexOf("\r\n"));
}

}

class TestBridgeListenerWebSocket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void messagesAreRequests_data();
    void messagesAreRequests();
    void windowActionsArrive();
    void handshakeByOrigin_data();
    void handshakeByOrigin();
    void handshakeInPieces();
    void rawOpeningLikeAGet();
    void checkCountsBothKinds();
    void pageCloseIsAnswered();
    void gameTakesOneConnectionOfEitherKind_data();
    void gameTakesOneConnectionOfEitherKind();
    void messageSizeLimit_data();
    void messageSizeLimit();
    void unreadRepliesEndTheConnection();
    void stopClosesWebSockets();
};

void TestBridgeListenerWebSocket::initTestCase()
{
    debuglines::install();
}

void TestBridgeListenerWebSocket::init()
{
    debuglines::clear();
}

void TestBridgeListenerWebSocket::messagesAreRequests_data()
{
    QTest::addColumn<BridgeRole>("role");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QByteArray>("message"); // a text message's UTF-8, or a binary message
    QTest::addColumn<QByteArray>("reply");   // empty: the pass fails

    const auto L = BridgeRole::Launcher;
    const auto G = BridgeRole::Game;
    const QByteArray policy = "<policy-file-request/>";

    QTest::newRow("text check") << G << false << QByteArray("check") << QByteArray("count:1");
    QTest::newRow("binary check") << L << true << lorvane::commandBytes("check") << QByteArray("count:1");
    QTest::newRow("text check with fields") << L << false << QByteArray("check#x") << QByteArray("count:1");
    QTest::newRow("text echo") << G << false << QByteArray("Check") << EchoPrefix + "Check";
    QTest::newRow("text echo in the code page") << L << false << QByteArray("x\xD8\xA7中") << EchoPrefix + "x?\xD6\xD0";
    QTest::newRow("text policy is echoed") << G << false << policy << EchoPrefix + policy;
    QTest::newRow("binary policy is echoed") << L << true << lorvane::commandBytes(policy) << EchoPrefix + policy;
    QTest::newRow("binary odd last byte ignored") << G << true << lorvane::commandBytes("check") + 'x'
                                                  << QByteArray("count:1");
    QTest::newRow("text jumpto on the game window") << G << false << QByteArray("jumpto#x") << EchoPrefix + "jumpto#x";
    QTest::newRow("empty text fails") << L << false << QByteArray() << QByteArray();
    QTest::newRow("binary single byte fails") << G << true << QByteArray("c") << QByteArray();
    QTest::newRow("text jumpto alone fails") << L << false << QByteArray("jumpto") << QByteArray();
    QTest::newRow("text showTip without number fails") << G << false << QByteArray("showTip#a#b") << QByteArray();
}

// Each request gets one binary message holding what a raw connection would get;
// a failing one closes the WebSocket with a code, with the raw connection's lines.
void TestBridgeListenerWebSocket::messagesAreRequests()
{
    QFETCH(BridgeRole, role);
    QFETCH(bool, binary);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, reply);

    BridgeListener listener(role, 0);
    listener.start();
    WebSocketPage page(listener.port());
    QVERIFY(page.connected());
    // Plain text is sent as UTF-8. Binary bytes go out as they are.
    binary ? page.sendBinary(message) : page.sendText(QString::fromUtf8(message));

    // On success, a second "check" on the same page must still be answered. That proves the first
    // message left the connection open, and count:1 shows only this page is counted. The
    // textMessages check shows that every reply, even one to a text message, came back as a binary
    // message.
    if (!reply.isEmpty()) {
        QTRY_COMPARE(page.replies(), QList<QByteArray>{reply});
        page.sendText(QStringLiteral("check"));
        QTRY_COMPARE(page.replies(), (QList<QByteArray>{reply, "count:1"}));
        QCOMPARE(page.textMessages(), 0);
        return;
    }
    // A failing pass sends no reply at all; the listener closes with the protocol-error code.
    QTRY_VERIFY(page.closed());
    QCOMPARE(page.closeCode(), QWebSocketProtocol::CloseCodeProtocolError);
    QVERIFY(page.replies().isEmpty());
    // The game and launcher roles log different disconnect labels, so the expected one is chosen
    // by role.
    const QString disconnected = role == BridgeRole::Game ? u"TCP断开连接："_qs : u"TCP Disconnected："_qs;
    // Only the last two labels are compared, because the game role logs its connected label before
    // them.
    QTRY_COMPARE(debuglines::labels().mid(debuglines::labels().size() - 2),
                 (QStringList{disconnected, u"TCPServer异常："_qs}));
}

void TestBridgeListenerWebSocket::windowActionsArrive()
{
    BridgeListener launcher(BridgeRole::Launcher, 0);
    BridgeListener game(BridgeRole::Game, 0);
    launcher.start();
    game.start();
    // The spies are attached before any page connects, so an emission that arrives while a page is
    // still connecting is not missed.
    QSignalSpy navigations(&launcher, &BridgeListener::navigateRequested);
    QSignalSpy tips(&game, &BridgeListener::tipRequested);

    WebSocketPage toLauncher(launcher.port());
    QVERIFY(toLauncher.connected());
    toLauncher.sendText(QStringLiteral("jumpto#client://loadgame|http://127.0.0.1:1/g.html"));
    QVERIFY(navigations.wait());
    QCOMPARE(navigations.at(0).at(0).toString(), "http://127.0.0.1:1/g.html");

    WebSocketPage toGame(game.port());
    QVERIFY(toGame.connected());
    toGame.sendText(QStringLiteral("showTip#Title#\"Some text\"#1"));
    QVERIFY(tips.wait());
    QVERIFY(tips.at(0).at(0).value<lorvane::TipChange>()
            == (lorvane::TipChange{u"Title"_qs, u"Some text"_qs, lorvane::BalloonIcon::Info, true}));
    // Navigation and tip commands are acted on through signals and send nothing back to the page.
    QVERIFY(toLauncher.replies().isEmpty() && toGame.replies().isEmpty());
}

void TestBridgeListenerWebSocket::handshakeByOrigin_data()
{
    QTest::addColumn<QByteArray>("originLines");
    QTest::addColumn<bool>("accepted");

    // The accepted origins are built from the build configuration's hosts, so these rows follow
    // whatever hosts the build sets.
    const QByteArray portal = QByteArray("http://") + lorvane::build::PortalHost;
    QTest::newRow("no Origin header") << QByteArray() << true;
    QTest::newRow("portal page") << "Origin: " + portal + "\r\n" << true;
    QTest::newRow("resource page over https")
        << "Origin: https://" + QByteArray(lorvane::build::ResourceHost) + "\r\n" << true;
    QTest::newRow("null") << QByteArray("Origin: null\r\n") << false;
    QTest::newRow("another site") << QByteArray("Origin: http://example.com\r\n") << false;
    // Two Origin lines are refused even when both name the portal.
    QTest::newRow("portal twice") << "Origin: " + portal + "\r\nOrigin: " + portal + "\r\n" << false;
}

// A refused handshake is answered 403 and closed, with a line naming the origin.
void TestBridgeListenerWebSocket::handshakeByOrigin()
{
    QFETCH(QByteArray, originLines);
    QFETCH(bool, accepted);

    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    RawPage page(listener.port());
    QVERIFY(page.connected());
    page.send(browserHandshake(originLines));
    QTRY_VERIFY(page.received().contains("\r\n\r\n"));

    if (accepted) {
        QCOMPARE(statusLine(page.received()), "HTTP/1.1 101 Switching Protocols");
        // An accepted handshake logs no line at all.
        QVERIFY(debuglines::lines().isEmpty());
        return;
    }
    QCOMPARE(statusLine(page.received()), "HTTP/1.1 403 Forbidden");
    QTRY_VERIFY(page.closed());
    // Skips the 8 bytes of "Origin: " and stops at the first CRLF. For "Origin: null\r\n" this
    // gives "null". For the "portal twice" row it gives the first line's value.
    const QString origin = QString::fromLatin1(originLines.mid(8, originLines.indexOf("\r\n") - 8));
    QVERIFY(debuglines::lines().value(0).startsWith(u"WebSocket refused："_qs + origin));
}

void TestBridgeListenerWebSocket::handshakeInPieces()
{
    BridgeListener listener(BridgeRole::Game, 0);
    listener.start();
    RawPage page(listener.port());
    QVERIFY(page.connected());
    // The first piece, "GE", is shorter than "GET ", so the listener cannot yet tell HTTP from
    // raw. The next pieces arrive within the opening wait and complete a handshake that still
    // succeeds.
    const QByteArray whole = browserHandshake("Origin: " + WebSocketPage::portalOrigin().toLatin1() + "\r\n");
    page.send(whole.left(2));
    QTest::qWait(50);
    page.send(whole.mid(2, 40));
    QTest::qWait(50);
    page.send(whole.mid(42));
    QTRY_COMPARE(statusLine(page.received()), "HTTP/1.1 101 Switching Protocols");
}

// A request that starts like a GET but stops short of "GET " is still a raw
// request: it is echoed once the opening has waited its time.
void TestBridgeListenerWebSocket::rawOpeningLikeAGet()
{
    // This listener keeps its default time-outs, so the echo only comes after the default opening
    // wait; that is why the compare allows 5000 ms.
    BridgeListener listener(BridgeRole::Game, 0);
    listener.start();
    RawPage page(listener.port());
    QVERIFY(page.connected());
    page.send("GE");
    // U+4547, not in the code page.
    QTRY_COMPARE_WITH_TIMEOUT(page.received(), EchoPrefix + "?", 5000);
}

void TestBridgeListenerWebSocket::checkCountsBothKinds()
{
    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    // The raw connection and both WebSockets are counted together, so the first "check" from
    // either kind answers count:3.
    RawPage raw(listener.port());
    QVERIFY(raw.connected());
    WebSocketPage first(listener.port());
    WebSocketPage second(listener.port());
    QVERIFY(first.connected() && second.connected());

    first.sendText(QStringLiteral("check"));
    QTRY_COMPARE(first.replies(), QList<QByteArray>{"count:3"});
    raw.send(lorvane::commandBytes("check"));
    QTRY_COMPARE(raw.received(), "count:3");

    second.close();
    QTRY_VERIFY(second.closed());
    // Closing one WebSocket logs one launcher disconnect line and lowers the count to 2.
    // RawPage::received() holds both replies, one after the other.
    QTRY_COMPARE(debuglines::labels(), QStringList{u"TCP Disconnected："_qs});
    raw.send(lorvane::commandBytes("check"));
    QTRY_COMPARE(raw.received(), "count:3count:2");
}

// A page that sends its command and closes at once, in one write, gets the
// reply and the closing handshake's answer before the connection ends.
void TestBridgeListenerWebSocket::pageCloseIsAnswered()
{
    BridgeListener listener(BridgeRole::Game, 0);
    listener.start();
    RawPage page(listener.port());
    QVERIFY(page.connected());
    page.send(browserHandshake());
    QTRY_VERIFY(page.received().contains("\r\n\r\n"));
    // Both frames go in one write: a masked "check" and then a masked close frame with FIN set
    // (0x88) and no payload. The listener must still answer the command before it answers the
    // close.
    page.send(clientFrame("check") + clientFrame({}, true, 0x88));

    QTRY_VERIFY(page.closed());
    const QList<ServerFrame> frames = serverFrames(page.received());
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).payload, "count:1");
    QCOMPARE(frames.at(1).opcode, 0x8);
    // 0x03E8 is close code 1000, the normal closure from the WebSocket standard.
    QCOMPARE(frames.at(1).payload, QByteArray("\x03\xE8"));
    // A normal close from the page logs only connected and disconnected, with no failure line.
    QTRY_COMPARE(debuglines::labels(), (QStringList{u"TCP连接成功："_qs, u"TCP断开连接："_qs}));
}

void TestBridgeListenerWebSocket::gameTakesOneConnectionOfEitherKind_data()
{
    QTest::addColumn<bool>("firstIsWebSocket");
    QTest::addColumn<bool>("secondIsWebSocket");
    QTest::newRow("WebSocket, then WebSocket") << true << true;
    QTest::newRow("WebSocket, then raw") << true << false;
    QTest::newRow("raw, then WebSocket") << false << true;
}

void TestBridgeListenerWebSocket::gameTakesOneConnectionOfEitherKind()
{
    QFETCH(bool, firstIsWebSocket);
    QFETCH(bool, secondIsWebSocket);

    BridgeListener listener(BridgeRole::Game, 0);
    listener.start();
    std::unique_ptr<RawPage> raw;
    std::unique_ptr<WebSocketPage> webSocket;
    if (firstIsWebSocket) {
        webSocket = std::make_unique<WebSocketPage>(listener.port());
        QVERIFY(webSocket->connected());
    } else {
        raw = std::make_unique<RawPage>(listener.port());
        QVERIFY(raw->connected());
        QTRY_COMPARE(debuglines::labels(), QStringList{u"TCP连接成功："_qs});
    }

    if (secondIsWebSocket) {
        WebSocketPage second(listener.port());
        // While the game's single slot is taken, a second WebSocket never completes its handshake.
        // A second raw peer does get a TCP connection, but it is closed without any byte sent.
        QVERIFY(!second.connected());
    } else {
        RawPage second(listener.port());
        QVERIFY(second.connected());
        QTRY_VERIFY(second.closed());
        QCOMPARE(second.received(), QByteArray());
    }

    if (firstIsWebSocket) {
        webSocket->sendText(QStringLiteral("check"));
        QTRY_COMPARE(webSocket->replies(), QList<QByteArray>{"count:1"});
    } else {
        raw->send(lorvane::commandBytes("check"));
        QTRY_COMPARE(raw->received(), "count:1");
    }
    // The refused second peer logged nothing and was never counted, so the first holder still gets
    // count:1.
    QCOMPARE(debuglines::labels(), QStringList{u"TCP连接成功："_qs});
}

void TestBridgeListenerWebSocket::messageSizeLimit_data()
{
    QTest::addColumn<qsizetype>("size");
    // A message of exactly MaxPassBytes is accepted and echoed, since a run of 'x' is not a
    // command. One byte more is refused.
    QTest::newRow("at the limit") << lorvane::MaxPassBytes;
    QTest::newRow("above the limit") << lorvane::MaxPassBytes + 1;
}

void TestBridgeListenerWebSocket::messageSizeLimit()
{
    QFETCH(qsizetype, size);

    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    WebSocketPage page(listener.port());
    QVERIFY(page.connected());
    // 'x' is one UTF-8 byte, so the message's byte length equals size.
    page.sendText(QString(size, u'x'));
    if (size <= lorvane::MaxPassBytes) {
        QTRY_COMPARE(page.replies().size(), 1);
        QCOMPARE(page.replies().at(0), EchoPrefix + QByteArray(size, 'x'));
        return;
    }
    QTRY_VERIFY(page.closed());
    QCOMPARE(page.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    QVERIFY(page.replies().isEmpty());
    QTRY_COMPARE(debuglines::labels(), (QStringList{u"TCP Disconnected："_qs, u"TCPServer异常："_qs}));
}

// A WebSocket peer that sends without reading its replies is let go before the
// listener holds more than a pass's worth of them.
void TestBridgeListenerWebSocket::unreadRepliesEndTheConnection()
{
    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    // A bare QTcpSocket is used here so the test controls reading. After the handshake,
    // setReadBufferSize(1) stops the socket from pulling in more than one byte. The listener's
    // echoes then pile up on its side.
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, listener.port());
    QVERIFY(peer.waitForConnected(5000));
    peer.write(browserHandshake({}));
    QTRY_VERIFY(peer.bytesAvailable() > 0);
    QVERIFY(peer.readAll().startsWith("HTTP/1.1 101"));
    peer.setReadBufferSize(1);

    // Each 60000-byte masked frame earns an echo of about the same size. At most 400 frames are
    // written, and the loop stops as soon as the listener has dropped the peer.
    const QByteArray frame = clientFrame(QByteArray(60000, 'x'));
    for (int i = 0; i < 400 && peer.state() == QAbstractSocket::ConnectedState; ++i) {
        peer.write(frame);
        QTest::qWait(1);
    }
    // The allowance is long (20000 ms) because the drop only happens once the listener's unsent
    // replies have grown past its limit.
    QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QAbstractSocket::UnconnectedState, 20000);
    QTRY_COMPARE(debuglines::labels(), (QStringList{u"TCP Disconnected："_qs, u"TCPServer异常："_qs}));
}

void TestBridgeListenerWebSocket::stopClosesWebSockets()
{
    BridgeListener listener(BridgeRole::Launcher, 0);
    listener.start();
    WebSocketPage page(listener.port());
    RawPage raw(listener.port());
    QVERIFY(page.connected() && raw.connected());

    listener.stop();
    // Not a QTRY: both disconnect lines must already be logged when stop() returns, one for each
    // connection, raw or WebSocket.
    QCOMPARE(debuglines::labels(), QStringList(2, u"TCP Disconnected："_qs));
    QTRY_VERIFY(page.closed());
    // The WebSocket is closed with GoingAway, code 1001, rather than just being dropped.
    QCOMPARE(page.closeCode(), QWebSocketProtocol::CloseCodeGoingAway);
    QTRY_VERIFY(raw.closed());
}

QTEST_GUILESS_MAIN(TestBridgeListenerWebSocket)
#include "tst_bridgelistenerwebsocket.moc"
