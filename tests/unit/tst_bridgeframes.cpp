// How the bridge follows a WebSocket client's frames and stops at the first
// one without the mask bit, in one piece or byte by byte.
#include "bridge/clientframecheck.h"

#include <QTest>

namespace {

// A client frame; masked ones carry a zero key, so the payload reads as it is.
QByteArray frame(quint8 first, const QByteArray &payload, bool masked = true)
{
    QByteArray bytes(1, char(first));
    const char maskBit = masked ? char(0x80) : char(0);
    const auto size = quint64(payload.size());
    if (size < 126) {
        bytes += char(maskBit | char(size));
    } else if (size <= 0xFFFF) {
        bytes += char(maskBit | 126);
        for (int shift = 8; shift >= 0; shift -= 8)
            bytes += char((size >> shift) & 0xFF);
    } else {
        bytes += char(maskBit | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes += char((size >> shift) & 0xFF);
    }
    if (masked)
        bytes += QByteArray(4, '\0');
    return bytes + payload;
}

constexpr quint8 Text = 0x81;
constexpr quint8 Binary = 0x82;
constexpr quint8 Close = 0x88;
constexpr quint8 Ping = 0x89;

}

class TestBridgeFrames : public QObject
{
    Q_OBJECT

private slots:
    void stopsAtUnmaskedFrame_data();
    void stopsAtUnmaskedFrame();
};

void TestBridgeFrames::stopsAtUnmaskedFrame_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<qsizetype>("admitted"); // -1: the whole stream
    QTest::addColumn<bool>("unmasked");

    const QByteArray check = frame(Text, "check");
    const QByteArray unmasked = frame(Text, "check", false);
    // A payload that holds what would be an unmasked header at a frame's start.
    const QByteArray lookalike = frame(Binary, unmasked);

    QTest::newRow("masked text frame") << check << qsizetype(-1) << false;
    QTest::newRow("unmasked text frame") << unmasked << qsizetype(1) << true;
    QTest::newRow("masked, then unmasked") << check + unmasked << check.size() + 1 << true;
    QTest::newRow("unmasked ping") << frame(Ping, {}, false) << qsizetype(1) << true;
    QTest::newRow("unmasked close") << frame(Close, "\x03\xE8", false) << qsizetype(1) << true;
    QTest::newRow("empty masked frame, then unmasked")
        << frame(Binary, {}) + unmasked << qsizetype(7) << true;
    QTest::newRow("header in a payload is payload") << lookalike + check << qsizetype(-1) << false;
    QTest::newRow("16-bit length") << frame(Binary, QByteArray(300, 'x')) + unmasked
                                   << qsizetype(2 + 2 + 4 + 300 + 1) << true;
    QTest::newRow("64-bit length") << frame(Binary, QByteArray(70000, 'x')) + unmasked
                                   << qsizetype(2 + 8 + 4 + 70000 + 1) << true;
    QTest::newRow("first header byte alone") << QByteArray(1, char(Text)) << qsizetype(-1) << false;
    QTest::newRow("frame cut in its payload") << check.chopped(2) << qsizetype(-1) << false;
    QTest::newRow("bytes after an unmasked frame") << unmasked + check << qsizetype(1) << true;
}

void TestBridgeFrames::stopsAtUnmaskedFrame()
{
    QFETCH(QByteArray, stream);
    QFETCH(qsizetype, admitted);
    QFETCH(bool, unmasked);
    if (admitted < 0)
        admitted = stream.size();

    lorvane::ClientFrameCheck whole;
    QCOMPARE(whole.admit(stream), admitted);
    QCOMPARE(whole.unmaskedFrameSeen(), unmasked);

    // Bytes arrive in any pieces: one at a time passes exactly as much.
    lorvane::ClientFrameCheck bytewise;
    qsizetype passed = 0;
    for (char byte : stream)
        passed += bytewise.admit(QByteArrayView(&byte, 1));
    QCOMPARE(passed, admitted);
    QCOMPARE(bytewise.unmaskedFrameSeen(), unmasked);
}

QTEST_APPLESS_MAIN(TestBridgeFrames)
#include "tst_bridgeframes.moc"
