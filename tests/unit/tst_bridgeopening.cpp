// How a bridge connection's first bytes are read, and whose WebSocket may connect.
#include "bridge/connectionopening.h"
#include "bridge/requestviews.h"
#include "buildconfig.h"

#include <QTest>

using lorvane::ConnectionOpening;
using Kind = ConnectionOpening::Kind;

// Registers Kind as a metatype so it can be a column type in QTest data rows and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(Kind)

namespace {

QByteArray head(const QByteArray &headerLines)
{
    return "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headerLines + "\r\n";
}

// Ends in CRLF so it can be joined with other header lines inside head().
const QByteArray Upgrade("Upgrade: websocket\r\n");

}

class TestBridgeOpening : public QObject
{
    Q_OBJECT

private slots:
    void readsOpening_data();
    void readsOpening();
    void decidedStaysDecided();
    void originsAdmitted_data();
    void originsAdmitted();
};

// Each row gives the bytes received so far, the Kind they must read as, and the Origin values that
// must be kept, in order.
void TestBridgeOpening::readsOpening_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<QByteArray>>("origins");

    // The rows at and around the limit are built from this, so they follow any change to it.
    const qsizetype max = lorvane::MaxOpeningBytes;
    const QList<QByteArray> none;

    QTest::newRow("raw command") << lorvane::commandBytes("check") << Kind::Raw << none;
    // Bytes from commandBytes read as Raw even for the text "GET", so the HTTP check looks at raw
    // bytes, not at the command's characters.
    QTest::newRow("raw command starting with G") << lorvane::commandBytes("GET") << Kind::Raw << none;
    QTest::newRow("policy request") << QByteArray("<policy-file-request/>") << Kind::Raw << none;
    // Every proper prefix of "GET " stays Undecided, because more bytes could still make it a
    // head.
    QTest::newRow("nothing yet") << QByteArray() << Kind::Undecided << none;
    QTest::newRow("G") << QByteArray("G") << Kind::Undecided << none;
    QTest::newRow("GET") << QByteArray("GET") << Kind::Undecided << none;
    // Once "GET " is complete, the reading is Head: a head that is still being received.
    QTest::newRow("GET and blank") << QByteArray("GET ") << Kind::Head << none;
    // Only an upper-case GET can start a head; any other method or spelling is Raw.
    QTest::newRow("lower-case get") << QByteArray("get / HTTP/1.1\r\n" + Upgrade + "\r\n") << Kind::Raw << none;
    QTest::newRow("POST") << QByteArray("POST / HTTP/1.1\r\n" + Upgrade + "\r\n") << Kind::Raw << none;
    // Without the final CRLF the head is not ended, so it stays Head rather than being judged.
    QTest::newRow("head not ended") << head(Upgrade).chopped(2) << Kind::Head << none;
    QTest::newRow("LF LF is no end") << QByteArray("GET / HTTP/1.1\n" + Upgrade.chopped(2) + "\n\n") << Kind::Head
                                     << none;
    // A NUL byte makes the request BadRequest at once, even before the head ends.
    QTest::newRow("U+0000 byte before the end") << QByteArray("GET /\0", 6) << Kind::BadRequest << none;
    QTest::newRow("U+0000 byte in a header") << head(Upgrade + QByteArray("X: \0\r\n", 6)) << Kind::BadRequest << none;
    // Bytes after the blank line, a NUL among them, do not change the decision; headBytes stops
    // before them.
    QTest::newRow("bytes after the head") << head(Upgrade) + QByteArray("\0\x81", 2) << Kind::WebSocket << none;
    // "GET " plus max - 4 bytes is exactly max bytes and still waits; one byte more (next row) is
    // TooLarge.
    QTest::newRow("unended head at the limit") << "GET " + QByteArray(max - 4, 'a') << Kind::Head << none;
    QTest::newRow("unended head over the limit") << "GET " + QByteArray(max - 3, 'a') << Kind::TooLarge << none;
    // The NUL sits at byte max + 1, so the size limit decides first and TooLarge wins over
    // BadRequest.
    QTest::newRow("U+0000 byte past the limit") << "GET " + QByteArray(max - 4, 'a') + '\0' << Kind::TooLarge << none;
    // A WebSocket head of the given size, padded by a header of its own.
    const auto headOfSize = [](qsizetype size) {
        // bare is the head with an empty X header: 16 + 17 + 20 + 5 + 2 = 60 bytes. Padding with
        // size - 60 letters then makes the whole head exactly size bytes, so size must be at least
        // 60.
        const qsizetype bare = head(Upgrade + "X: \r\n").size();
        return head(Upgrade + "X: " + QByteArray(size - bare, 'a') + "\r\n");
    };
    // The limit counts the whole head, including its closing CRLF CRLF.
    QTest::newRow("head as long as the limit") << headOfSize(max) << Kind::WebSocket << none;
    QTest::newRow("head longer than the limit") << headOfSize(max + 1) << Kind::TooLarge << none;
    // A GET head is accepted only as a WebSocket upgrade; any other GET is BadRequest.
    QTest::newRow("plain GET") << head({}) << Kind::BadRequest << none;
    QTest::newRow("GET without Upgrade") << head("Connection: Upgrade\r\n") << Kind::BadRequest << none;
    QTest::newRow("Upgrade to another protocol") << head("Upgrade: h2c\r\n") << Kind::BadRequest << none;
    // The token must match whole, so "websockets" does not count.
    QTest::newRow("Upgrade names a longer word") << head("Upgrade: websockets\r\n") << Kind::BadRequest << none;
    // The header name and the token match in any case, and no blank is needed after the colon.
    QTest::newRow("Upgrade in any case") << head("upgrade:WebSocket\r\n") << Kind::WebSocket << none;
    // The value is a comma-separated list, and blanks around each entry are ignored.
    QTest::newRow("Upgrade among others") << head("Upgrade: h2c, websocket \r\n") << Kind::WebSocket << none;
    // A blank before the colon keeps the line from being read as the Upgrade header.
    QTest::newRow("blank before the colon is no header") << head("Upgrade : websocket\r\n") << Kind::BadRequest
                                                         << none;
    // Blanks around an Origin value are trimmed, and the header name matches in any case.
    QTest::newRow("Origin trimmed, name in any case")
        << head(Upgrade + "oRIGIN:  http://a.example \r\n") << Kind::WebSocket << QList<QByteArray>{"http://a.example"};
    // Every Origin header is kept in the order it appears, wherever it stands relative to Upgrade.
    QTest::newRow("every Origin in order")
        << head("Origin: http://a\r\n" + Upgrade + "Origin: null\r\n") << Kind::WebSocket
        << QList<QByteArray>{"http://a", "null"};
    // An empty Origin is still recorded, as an empty value.
    QTest::newRow("empty Origin") << head(Upgrade + "Origin:\r\n") << Kind::WebSocket << QList<QByteArray>{""};
    // Origins are reported only when the kind is WebSocket.
    QTest::newRow("Origin without Upgrade is not kept") << head("Origin: http://a\r\n") << Kind::BadRequest << none;
}

void TestBridgeOpening::readsOpening()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Kind, kind);
    QFETCH(QList<QByteArray>, origins);

    const ConnectionOpening opening = lorvane::readOpening(bytes);
    QCOMPARE(opening.kind, kind);
    QCOMPARE(opening.origins, origins);
    // Frames start right after a WebSocket's head.
    QCOMPARE(opening.headBytes, kind == Kind::WebSocket ? bytes.indexOf("\r\n\r\n") + 4 : 0);
}

// The listener looks again as bytes arrive: the first decision must be the last.
void TestBridgeOpening::decidedStaysDecided()
{
    // The head plus four extra bytes, so the decision must not depend on what follows the head.
    const QByteArray whole = head(Upgrade + "Origin: http://a\r\n") + "more";
    // Feeds every prefix in turn, as the listener would see the bytes arrive.
    for (qsizetype size = 1; size <= whole.size(); ++size) {
        const ConnectionOpening opening = lorvane::readOpening(whole.first(size));
        if (opening.kind != Kind::Undecided && opening.kind != Kind::Head) {
            // The first final kind must appear exactly when the head's last byte arrives, with the
            // four trailing bytes still to come.
            QCOMPARE(size, whole.size() - 4);
            // The decision from that prefix must equal the one from the full bytes.
            QCOMPARE(opening, lorvane::readOpening(whole));
            return;
        }
    }
    // Reached only if no prefix, not even the whole input, gave a final kind.
    QFAIL("never decided");
}

void TestBridgeOpening::originsAdmitted_data()
{
    QTest::addColumn<QList<QByteArray>>("origins");
    QTest::addColumn<bool>("admitted");

    // The admitted hosts come from the build configuration, so the rows follow it.
    const QByteArray portal(lorvane::build::PortalHost);
    // Having no Origin at all is admitted.
    QTest::newRow("no Origin: a local program") << QList<QByteArray>{} << true;
    QTest::newRow("portal") << QList<QByteArray>{"http://" + portal} << true;
    QTest::newRow("portal over https") << QList<QByteArray>{"https://" + portal} << true;
    QTest::newRow("partner") << QList<QByteArray>{"http://" + QByteArray(lorvane::build::PartnerHost)} << true;
    QTest::newRow("resource") << QList<QByteArray>{"https://" + QByteArray(lorvane::build::ResourceHost)} << true;
    // The scheme and host match in any case.
    QTest::newRow("host in capitals") << QList<QByteArray>{"HTTP://" + portal.toUpper()} << true;
    QTest::newRow("null") << QList<QByteArray>{"null"} << false;
    QTest::newRow("empty") << QList<QByteArray>{""} << false;
    QTest::newRow("another site") << QList<QByteArray>{"https://example.com"} << false;
    QTest::newRow("host followed by more") << QList<QByteArray>{"http://" + portal + "0"} << false;
    QTest::newRow("host under another site") << QList<QByteArray>{"http://" + portal + ".example.com"} << false;
    QTest::newRow("trailing slash") << QList<QByteArray>{"http://" + portal + "/"} << false;
    QTest::newRow("with a user") << QList<QByteArray>{"http://user@" + portal} << false;
    QTest::newRow("another scheme") << QList<QByteArray>{"ws://" + portal} << false;
    QTest::newRow("file page") << QList<QByteArray>{"file://"} << false;
    // More than one Origin is refused, even when each one would be admitted alone.
    QTest::newRow("two, both the portal") << QList<QByteArray>{"http://" + portal, "http://" + portal} << false;
}

void TestBridgeOpening::originsAdmitted()
{
    QFETCH(QList<QByteArray>, origins);
    QFETCH(bool, admitted);
    QCOMPARE(lorvane::originsAdmitted(origins), admitted);
}

// Creates no application object; every test here calls plain functions.
QTEST_APPLESS_MAIN(TestBridgeOpening)
#include "tst_bridgeopening.moc"
