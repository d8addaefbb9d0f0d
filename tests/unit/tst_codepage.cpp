/*
 * Tests the two conversions between QString and the 8-bit code page, as tables of input and exact
 * output. toAnsi writes '?' for every character the code page cannot hold, counting each unpaired
 * surrogate and each character that the converter would otherwise drop without a trace. fromAnsi
 * writes U+FFFD for a lead byte that has no trail byte, and both directions keep U+0000.
 */
#include "base/codepage.h"

#include <QTest>

class TestCodePage : public QObject
{
    Q_OBJECT
private slots:
    void toAnsi_data();
    void toAnsi();
    void fromAnsi_data();
    void fromAnsi();
};

void TestCodePage::toAnsi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    const QChar high(0xD800);
    const QChar low(0xDC00);
    QTest::newRow("ascii") << QStringLiteral("check#1") << QByteArray("check#1");
    QTest::newRow("echo prefix") << QStringLiteral("服务器：") << QByteArray("\xB7\xFE\xCE\xF1\xC6\xF7\xA3\xBA");
    QTest::newRow("outside the code page") << QStringLiteral("a\u0E01b") << QByteArray("a?b");
    // A character beyond the BMP is two UTF-16 units yet becomes a single '?'.
    QTest::newRow("outside, beyond the BMP") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    // U+0000 is written as a zero byte; it does not end the output.
    QTest::newRow("U+0000 is kept") << QString("a") + QChar(0) << QByteArray("a\0", 2);
    // The converter would drop these silently.
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFcheck") << QByteArray("?check");
    // Both characters are invisible yet still become '?', so no character disappears from the
    // output.
    QTest::newRow("zero-width space and soft hyphen") << QStringLiteral("a\u200Bb\u00ADc") << QByteArray("a?b?c");
    // An unpaired surrogate is '?' wherever it stands, the end included.
    QTest::newRow("high surrogate inside") << QString("a") + high + "b" << QByteArray("a?b");
    QTest::newRow("high surrogate at the end") << QString("a") + high << QByteArray("a?");
    QTest::newRow("high surrogate alone") << QString(high) << QByteArray("?");
    QTest::newRow("two high surrogates at the end") << QString("a") + high + high << QByteArray("a??");
    // The unpaired surrogate and the character after it each give their own '?'.
    QTest::newRow("high surrogate before a dropped character") << QString("a") + high + QChar(0x200B)
                                                               << QByteArray("a??");
    QTest::newRow("low surrogate at the end") << QString("a") + low << QByteArray("a?");
    // A complete pair is one character outside the code page, so it gives one '?', not two.
    QTest::newRow("pair at the end") << QString("a") + high + low << QByteArray("a?");
}

void TestCodePage::toAnsi()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(lorvane::codepage::toAnsi(text), bytes);
}

void TestCodePage::fromAnsi_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QChar replacement(0xFFFD);
    QTest::newRow("ascii") << QByteArray("check#1") << QStringLiteral("check#1");
    QTest::newRow("two-byte character") << QByteArray("\xB7\xFE") << QStringLiteral("服");
    QTest::newRow("U+0000 is kept") << QByteArray("a\0", 2) << QString("a") + QChar(0);
    // A lead byte without its trail reads the same at the end as inside.
    QTest::newRow("lead byte before a blank") << QByteArray("a\x81 ") << QString("a") + replacement + " ";
    QTest::newRow("lead byte at the end") << QByteArray("a\x81") << QString("a") + replacement;
    QTest::newRow("lead byte alone") << QByteArray("\xFE") << QString(replacement);
    // A complete character followed by a lone lead byte decodes the character and then gives
    // U+FFFD.
    QTest::newRow("character then lead byte") << QByteArray("\xB7\xFE\xB7") << QStringLiteral("服") + replacement;
}

void TestCodePage::fromAnsi()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(lorvane::codepage::fromAnsi(bytes), text);
}

QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
