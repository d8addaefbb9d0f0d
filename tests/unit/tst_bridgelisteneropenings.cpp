// The bridge listener against peers that misuse a connection's opening: HTTP
// heads that never end or are too large, WebSocket frames without the mask bit,
// and silent or idle peers that would keep the game window's only slot. The
// listeners run with short time-outs; the figures are not the point.
#include "bridge/bridgelistener.h"
#include "bridge/connectionopening.h"
#include "bridge/requestviews.h"
#include "tests/unit/bridgepages.h"
#include "tests/unit/debuglines.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(lorvane::BridgeRole)

// How a test's peer sends its opening.
enum class Sending {
    AtOnce,
    ByteByByte,
    // at once, then more after the answer has come, before reading it
    OnBeforeReading,
};
Q_DECLARE_METATYPE(Sending)

using lorvane::BridgeRole;

namespace {

const QByteArray EchoPrefix("\xB7\xFE\xCE\xF1\xC6\xF7\xA3\xBA");

constexpr BridgeTimeouts Short{.openingWaitMs = 1000, .requestMs = 300, .idleMs = 600};

const QString Connected = QStringLiteral(u"TCP连接成功：");
const QString GameDisconnected = QStringLiteral(u"TCP断开连接：");
const QString LauncherDisconnected = QStringLiteral(u"TCP Disconnected：");
const QString Failure = QStringLiteral(u"TCPServer异常：");
const QString Refused = QStringLiteral(u"HTTP request refused：");

BridgeListener *startedListener(BridgeRole role, QObject *parent)
{
    auto *listener = new BridgeListener(role, 0, parent);
    listener->setTimeouts(Short);
    listener->start();
    return listener;
}

// Whether a new page on port has its "check" answered with count.
bool served(quint16 port, int count)
{
    RawPage page(port);
    if (!page.connected())
        return false;
    page.send(lorvane::commandBytes("check"));
    const QByteArray expected = "count:" + QByteArray::number(count);
    return QTest::qWaitFor([&] { return page.received() == expected; }, 5000);
}

}

class TestBridgeListenerOpenings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void httpOpenings_data();
    void httpOpenings();
    void unmaskedFrameCloses_data();
    void unmaskedFrameCloses();
    void slotKeptOnlyWhileUsed_data();
    void slotKeptOnlyWhileUsed();
};

void TestBridgeListenerOpenings::initTestCase()
{
    debuglines::install();
}

void TestBridgeListenerOpenings::init()
{
    debuglines::clear();
}

void TestBridgeListenerOpenings::httpOpenings_data()
{
    QTest::addColumn<BridgeRole>("role");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Sending>("sending");
    QTest::addColumn<QByteArray>("status");

    const auto L = BridgeRole::Launcher;
    const auto G = BridgeRole::Game;
    const QByteArray timeout = "HTTP/1.1 408 Request Timeout";
    const QByteArray tooLarge = "HTTP/1.1 431 Request Header Fields Too Large";
    const QByteArray bad = "HTTP/1.1 400 Bad Request";
    const QByteArray longHeader = "X: " + QByteArray(lorvane::MaxOpeningBytes, 'a') + "\r\n";

    const auto Bytes = Sending::ByteByByte;
    const auto Whole = Sending::AtOnce;
    const auto On = Sending::OnBeforeReading;
    const QByteArray notUpgrade("GET / HTTP/1.1\r\nHost: a\r\n\r\n");

    QTest::newRow("game: handshake a byte at a time") << G << browserHandshake() << Bytes << timeout;
    QTest::newRow("launcher: handshake a byte at a time") << L << browserHandshake() << Bytes << timeout;
    QTest::newRow("GET and nothing more") << G << QByteArray("GET ") << Whole << timeout;
    QTest::newRow("head over the limit") << L << browserHandshake(longHeader) << Whole << tooLarge;
    QTest::newRow("unended head over the limit") << G << "GET /" + longHeader << Whole << tooLarge;
    QTest::newRow("GET without Upgrade") << L << notUpgrade << Whole << bad;
    QTest::newRow("handshake without a key") << G << QByteArray("GET / HTTP/1.1\r\nUpgrade: websocket\r\n\r\n") << Whole
                                             << bad;
    QTest::newRow("U+0000 byte in the head") << G << QByteArray("GET /\0 HTTP/1.1\r\n", 18) << Whole << bad;
    QTest::newRow("game: peer writes on over its 408") << G << QByteArray("GET ") << On << timeout;
    QTest::newRow("launcher: peer writes on over its 400") << L << notUpgrade << On << bad;
}

// A connection that starts with "GET " gets an HTTP status and is closed, with
// a line; its bytes are never echoed as a raw request. A peer that goes on
// writing after the answer has come still finds the answer to read.
void TestBridgeListenerOpenings::httpOpenings()
{
    QFETCH(BridgeRole, role);
    QFETCH(QByteArray, bytes);
    QFETCH(Sending, sending);
    QFETCH(QByteArray, status);

    std::unique_ptr<BridgeListener> listener(startedListener(role, nullptr));
    RawPage page(listener->port());
    QVERIFY(page.connected());
    switch (sending) {
    case Sending::ByteByByte:
        for (qsizetype i = 0; i < bytes.size() && !page.closed(); ++i) {
            page.send(bytes.mid(i, 1));
            QTest::qWait(10);
        }
        break;
    case Sending::AtOnce:
        page.send(bytes);
        break;
    case Sending::OnBeforeReading:
        page.send(bytes);
        QVERIFY(page.waitUnread(POLLRDHUP, 5000));
        // A connection closed outright answers this with a reset, and the
        // peer's next write fails.
        page.send("x");
        page.waitUnread(POLLERR, 1000);
        page.send("x");
        break;
    }
    QTRY_VERIFY(page.closed());
    QCOMPARE(page.received().left(page.received().indexOf("\r\n")), status);
    QVERIFY(!page.received().contains(EchoPrefix));

    const QStringList labels = role == BridgeRole::Game ? QStringList{Connected, Refused, GameDisconnected}
                                                        : QStringList{Refused, LauncherDisconnected};
    QTRY_COMPARE(debuglines::labels(), labels);
    QVERIFY(debuglines::lines().at(labels.indexOf(Refused)).contains(QString::fromLatin1(status.mid(9, 3))));
}

void TestBridgeListenerOpenings::unmaskedFrameCloses_data()
{
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QByteArrayList>("replies");

    const QByteArray check = lorvane::commandBytes("check");
    const QByteArray unmasked = clientFrame("check", false);

    QTest::newRow("text frame") << QByteArrayList{browserHandshake(), unmasked} << QByteArrayList{};
    QTest::newRow("after a masked message in the same write")
        << QByteArrayList{browserHandshake(), clientFrame("check") + unmasked} << QByteArrayList{"count:1"};
    QTest::newRow("with the handshake") << QByteArrayList{browserHandshake() + unmasked} << QByteArrayList{};
    QTest::newRow("ping") << QByteArrayList{browserHandshake(), clientFrame({}, false, 0x89)} << QByteArrayList{};
    QTest::newRow("header split between writes")
        << QByteArrayList{browserHandshake(), unmasked.left(1), unmasked.mid(1)} << QByteArrayList{};
    QTest::newRow("binary frame after a message")
        << QByteArrayList{browserHandshake(), clientFrame("check"), clientFrame(check, false, 0x82)}
        << QByteArrayList{"count:1"};
}

// The first frame without the mask bit closes the connection with 1002, and is
// never taken as a message; frames before it are answered.
void TestBridgeListenerOpenings::unmaskedFrameCloses()
{
    QFETCH(QByteArrayList, writes);
    QFETCH(QByteArrayList, replies);

    std::unique_ptr<BridgeListener> listener(startedListener(BridgeRole::Launcher, nullptr));
    RawPage page(listener->port());
    QVERIFY(page.connected());
    for (const QByteArray &bytes : writes) {
        page.send(bytes);
        if (&bytes == &writes.first() && writes.size() > 1)
            QTRY_VERIFY(page.received().contains("\r\n\r\n"));
        QTest::qWait(50);
    }
    QTRY_VERIFY(page.closed());
    QVERIFY(page.received().startsWith("HTTP/1.1 101 Switching Protocols"));

    const QList<ServerFrame> frames = serverFrames(page.received());
    QVERIFY(!frames.isEmpty());
    QByteArrayList answered;
    for (const ServerFrame &frame : frames.first(frames.size() - 1)) {
        QCOMPARE(frame.opcode, 0x2);
        answered.append(frame.payload);
    }
    QCOMPARE(answered, replies);
    QCOMPARE(frames.last().opcode, 0x8);
    QCOMPARE(frames.last().payload.left(2), QByteArray("\x03\xEA"));
    QTRY_COMPARE(debuglines::labels(), (QStringList{LauncherDisconnected, Failure}));
}

enum class Peer {
    Silent,            // connects and sends nothing
    HalfHandshake,     // sends a handshake's first line only
    RawAfterRequest,   // one raw request, then nothing
    WebSocketNoOrigin, // a handshake without Origin, then nothing
    PortalPage,        // a WebSocket from the portal's page, then nothing
    BusyNoOrigin,      // a WebSocket without Origin that keeps sending
};
Q_DECLARE_METATYPE(Peer)

void TestBridgeListenerOpenings::slotKeptOnlyWhileUsed_data()
{
    QTest::addColumn<BridgeRole>("role");
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<QStringList>("labels"); // empty: the connection stays

    const auto G = BridgeRole::Game;
    const QStringList timedOut{Connected, GameDisconnected, Failure};
    QTest::newRow("silent TCP connection") << G << Peer::Silent << timedOut;
    QTest::newRow("half handshake") << G << Peer::HalfHandshake << QStringList{Connected, Refused, GameDisconnected};
    QTest::newRow("raw connection gone idle") << G << Peer::RawAfterRequest << timedOut;
    QTest::newRow("WebSocket without Origin gone idle") << G << Peer::WebSocketNoOrigin << timedOut;
    QTest::newRow("portal page's WebSocket stays") << G << Peer::PortalPage << QStringList{};
    QTest::newRow("WebSocket without Origin in use stays") << G << Peer::BusyNoOrigin << QStringList{};
    QTest::newRow("launcher keeps a silent connection") << BridgeRole::Launcher << Peer::Silent << QStringList{};
}

// The game window's only slot goes to the next connection once its holder has
// sent nothing in time; a page's WebSocket keeps it, as does a peer in use.
void TestBridgeListenerOpenings::slotKeptOnlyWhileUsed()
{
    QFETCH(BridgeRole, role);
    QFETCH(Peer, peer);
    QFETCH(QStringList, labels);

    std::unique_ptr<BridgeListener> listener(startedListener(role, nullptr));
    const quint16 port = listener->port();
    std::unique_ptr<RawPage> raw;
    std::unique_ptr<WebSocketPage> webSocket;
    switch (peer) {
    case Peer::Silent:
    case Peer::HalfHandshake:
    case Peer::RawAfterRequest:
        raw = std::make_unique<RawPage>(port);
        QVERIFY(raw->connected());
        if (peer == Peer::HalfHandshake)
            raw->send("GET / HTTP/1.1\r\n");
        if (peer == Peer::RawAfterRequest) {
            raw->send(lorvane::commandBytes("check"));
            QTRY_COMPARE(raw->received(), "count:1");
        }
        break;
    case Peer::WebSocketNoOrigin:
    case Peer::BusyNoOrigin:
    case Peer::PortalPage:
        webSocket = std::make_unique<WebSocketPage>(port, peer == Peer::PortalPage ? WebSocketPage::portalOrigin()
                                                                                  : QString());
        QVERIFY(webSocket->connected());
        break;
    }

    if (!labels.isEmpty()) {
        QTRY_VERIFY(raw ? raw->closed() : webSocket->closed());
        if (webSocket)
            QCOMPARE(webSocket->closeCode(), QWebSocketProtocol::CloseCodeNormal);
        QTRY_COMPARE(debuglines::labels(), labels);
        QVERIFY(served(port, 1));
        return;
    }

    // Three idle spans pass, a message every tenth of one where the peer is busy.
    for (int tick = 0; tick < 30; ++tick) {
        if (peer == Peer::BusyNoOrigin)
            webSocket->sendText(QStringLiteral("check"));
        QTest::qWait(Short.idleMs / 10);
    }
    QVERIFY(raw ? !raw->closed() : !webSocket->closed());
    if (role == BridgeRole::Game) {
        RawPage second(port);
        QVERIFY(second.connected());
        QTRY_VERIFY(second.closed());
    } else {
        QVERIFY(served(port, 2));
    }
}

QTEST_GUILESS_MAIN(TestBridgeListenerOpenings)
#include "tst_bridgelisteneropenings.moc"
