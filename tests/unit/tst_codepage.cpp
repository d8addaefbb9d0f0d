#include "shell/codepage.h"

#include <QTest>

class TestCodePage : public QObject
{
    Q_OBJECT
private slots:
    void toAnsi_data();
    void toAnsi();
};

void TestCodePage::toAnsi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("check#1") << QByteArray("check#1");
    QTest::newRow("echo prefix") << QStringLiteral("服务器：") << QByteArray("\xB7\xFE\xCE\xF1\xC6\xF7\xA3\xBA");
    QTest::newRow("outside the code page") << QStringLiteral("a\u0E01b") << QByteArray("a?b");
    QTest::newRow("outside, beyond the BMP") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    // The converter would drop these silently.
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFcheck") << QByteArray("?check");
    QTest::newRow("zero-width space and soft hyphen") << QStringLiteral("a\u200Bb\u00ADc") << QByteArray("a?b?c");
}

void TestCodePage::toAnsi()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(lorvane::codepage::toAnsi(text), bytes);
}

QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
