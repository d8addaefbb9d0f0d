// The names downloads are saved under: made safe from what the server offers,
// numbered beside files already there.
#include "base/downloadname.h"

#include <QSet>
#include <QTest>

using lorvane::MaxDownloadNameBytes;
using namespace Qt::StringLiterals;

// Holds the download-name cases; each *_data slot fills the rows that the slot of the same name
// reads back with QFETCH, so the column names in both must match.
class TestDownloadName : public QObject
{
    Q_OBJECT
private slots:
    void safeName_data();
    void safeName();
    void longNames_data();
    void longNames();
    void numbered_data();
    void numbered();
    void liesWithin_data();
    void liesWithin();
};

void TestDownloadName::safeName_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("saved");
    // Rows whose offered name leaves nothing once cleaned expect this default name, read from the
    // library's UTF-16 constant.
    const QString fallback = QString::fromUtf16(lorvane::DefaultDownloadName);
    QTest::newRow("plain") << "patch.zip" << "patch.zip";
    QTest::newRow("Chinese") << u"游戏补丁 v2.zip"_qs << u"游戏补丁 v2.zip"_qs;
    // Worked example: each slash becomes an underscore, giving ".._.._.bashrc", then only the
    // leading dots are stripped, leaving "_.._.bashrc"; the inner ".." is kept.
    QTest::newRow("path up") << "../../.bashrc" << "_.._.bashrc";
    // The leading underscore from the first slash survives because only dots and blanks are
    // stripped from the front.
    QTest::newRow("absolute path") << "/etc/passwd" << "_etc_passwd";
    // Backslashes are handled like slashes: ".._.._win.ini" loses its two leading dots.
    QTest::newRow("backslashes") << "..\\..\\win.ini" << "_.._win.ini";
    QTest::newRow("hidden") << ".profile" << "profile";
    // Stripping from the front repeats over every mix of blanks and dots, not just the first one.
    QTest::newRow("dots and blanks first") << " . .. config" << "config";
    // Blanks, including a tab, are trimmed at both ends, while the inner space is kept.
    QTest::newRow("blanks around") << "  a b.txt \t" << "a b.txt";
    // Controls inside the name are removed outright rather than replaced, so the inner tab goes
    // too, unlike the inner space above.
    QTest::newRow("control characters") << QStringLiteral("a\nb\tc\x01\x7f.txt") << "abc.txt";
    QTest::newRow("C1 control") << QStringLiteral("a\u0085b.txt") << "ab.txt";
    // Invisible formatting characters such as the direction override and the zero-width space
    // below are dropped just like controls.
    QTest::newRow("right-to-left override") << QStringLiteral("invoice\u202Efdp.exe") << "invoicefdp.exe";
    QTest::newRow("zero-width space") << QStringLiteral("a\u200Bb.txt") << "ab.txt";
    // Stands for the character it could not be: the name stays valid UTF-8.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u"x.txt"_qs << QString(QChar(0xFFFD)) + u"x.txt"_qs;
    // A character outside the BMP is a valid surrogate pair, so it is kept; only an unpaired
    // surrogate is replaced.
    QTest::newRow("emoji kept") << QStringLiteral("\U0001F3AE.png") << QStringLiteral("\U0001F3AE.png");
    QTest::newRow("empty") << "" << fallback;
    // "." and ".." are left empty once leading dots are stripped, so they fall back too.
    QTest::newRow("dot") << "." << fallback;
    QTest::newRow("dot dot") << ".." << fallback;
    QTest::newRow("only controls") << QStringLiteral("\x01\x02") << fallback;
    QTest::newRow("only blanks") << "   " << fallback;
    // The NUL is appended as a QChar so that it lies inside the string; it is removed like the
    // other controls.
    QTest::newRow("NUL inside") << QStringLiteral("a") + QChar(0) + u"b"_qs << "ab";
}

void TestDownloadName::safeName()
{
    QFETCH(QString, offered);
    QFETCH(QString, saved);
    // Each row compares the whole cleaned name, so any extra character added or left behind fails
    // the row.
    QCOMPARE(lorvane::safeDownloadName(offered), saved);
}

void TestDownloadName::longNames_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("extension");
    // 300 ASCII letters plus ".zip" need 304 bytes in UTF-8.
    QTest::newRow("ASCII, short extension") << QString(300, u'a') + u".zip"_qs << ".zip";
    // 150 three-byte characters give 450 bytes before the extension, so the cut must fall on a
    // three-byte boundary.
    QTest::newRow("Chinese, three bytes each") << QString(150, u'游') + u".zip"_qs << ".zip";
    // 80 emoji take 4 bytes each in UTF-8 and two UTF-16 units each, so a cut by units alone could
    // split a pair.
    QTest::newRow("four-byte characters") << QStringLiteral("\U0001F3AE").repeated(80) + u".png"_qs << ".png";
    // The text after the last dot is too long to count as an extension, so the expected extension
    // is empty and the name is cut like any other.
    QTest::newRow("long extension is not kept") << u"a."_qs + QString(300, u'b') << "";
    QTest::newRow("no extension") << QString(400, u'x') << "";
}

// A cut name fits the limit with room to spare for the number and the partial
// suffix, keeps a short extension and never splits a character.
void TestDownloadName::longNames()
{
    QFETCH(QString, offered);
    QFETCH(QString, extension);
    const QString saved = lorvane::safeDownloadName(offered);
    // The lower bound below means no more than 3 bytes go unused, which is the most a cut before a
    // four-byte character can leave.
    QVERIFY(saved.toUtf8().size() <= MaxDownloadNameBytes);
    QVERIFY(saved.toUtf8().size() > MaxDownloadNameBytes - 4);
    // With the extension taken off, what is left must be a prefix of the offered name, so cutting
    // only drops characters from the end of the stem; with an empty extension the whole saved name
    // is checked.
    QVERIFY(offered.startsWith(saved.left(saved.size() - extension.size())));
    if (!extension.isEmpty())
        QVERIFY(saved.endsWith(extension));
    // A lone surrogate left at the cut would not survive the UTF-8 round trip unchanged, so this
    // catches a split character.
    QCOMPARE(QString::fromUtf8(saved.toUtf8()), saved);
    // The callback reports every candidate without "(999)" as taken, pushing freeDownloadName on
    // to the number 999; the partial suffix is then added and the whole must still fit in 255
    // bytes, the usual per-name limit of file systems.
    const QString longest = lorvane::partialDownloadName(
        lorvane::freeDownloadName(saved, [](const QString &name) { return !name.contains(u"(999)"); }));
    QVERIFY(longest.toUtf8().size() <= 255);
}

void TestDownloadName::numbered_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("free");
    // The callback returns true for taken names, so an untaken name comes back unchanged.
    QTest::newRow("free") << "a.txt" << QStringList{"b.txt"} << "a.txt";
    QTest::newRow("taken") << "a.txt" << QStringList{"a.txt"} << "a (1).txt";
    QTest::newRow("first numbers taken") << "a.txt" << QStringList{"a.txt", "a (1).txt", "a (2).txt"} << "a (3).txt";
    // Numbers are tried from 1 upward and the first free one wins, even when a higher number
    // already exists.
    QTest::newRow("gap is used") << "a.txt" << QStringList{"a.txt", "a (2).txt"} << "a (1).txt";
    QTest::newRow("no extension") << "README" << QStringList{"README"} << "README (1)";
    // The number goes in before the last dot only, so "game.tar.gz" becomes "game.tar (1).gz".
    QTest::newRow("last dot") << "game.tar.gz" << QStringList{"game.tar.gz"} << "game.tar (1).gz";
    // The percent signs come through as text around the inserted number.
    QTest::newRow("percent signs") << "%1 %2.txt" << QStringList{"%1 %2.txt"} << "%1 %2 (1).txt";
    QTest::newRow("Chinese") << u"补丁.zip"_qs << QStringList{u"补丁.zip"_qs} << u"补丁 (1).zip"_qs;
}

void TestDownloadName::numbered()
{
    QFETCH(QString, name);
    QFETCH(QStringList, existing);
    QFETCH(QString, free);
    // The set is captured by reference in the lambda below and lives until the comparison ends.
    const QSet<QString> taken(existing.cbegin(), existing.cend());
    QCOMPARE(lorvane::freeDownloadName(name, [&](const QString &candidate) { return taken.contains(candidate); }), free);
}

void TestDownloadName::liesWithin_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("within");
    QTest::newRow("same") << "/home/p/.local/share/Lorvane" << "/home/p/.local/share/Lorvane" << true;
    QTest::newRow("below") << "/home/p/.local/share/Lorvane/dl" << "/home/p/.local/share/Lorvane" << true;
    // A trailing slash on both sides still counts as the same folder.
    QTest::newRow("trailing slash") << "/home/p/.local/share/Lorvane/" << "/home/p/.local/share/Lorvane/" << true;
    // ".." is resolved before comparing, so a path that leaves the folder and comes straight back
    // is inside it.
    QTest::newRow("dot dot inside") << "/home/p/.local/share/Lorvane/../Lorvane/x" << "/home/p/.local/share/Lorvane" << true;
    QTest::newRow("dot dot out") << "/home/p/.local/share/Lorvane/../Other" << "/home/p/.local/share/Lorvane" << false;
    // Sharing the folder's text as a prefix is not enough; the match has to end at a path
    // separator.
    QTest::newRow("name prefix only") << "/home/p/.local/share/LorvaneDownloads" << "/home/p/.local/share/Lorvane" << false;
    QTest::newRow("above") << "/home/p" << "/home/p/.local/share/Lorvane" << false;
    QTest::newRow("downloads") << "/home/p/Downloads" << "/home/p/.local/share/Lorvane" << false;
    // An empty folder contains nothing.
    QTest::newRow("no folder") << "/home/p/Downloads" << "" << false;
    // The root folder contains every absolute path.
    QTest::newRow("root holds all") << "/home/p/Downloads" << "/" << true;
}

void TestDownloadName::liesWithin()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(bool, within);
    QCOMPARE(lorvane::liesWithin(path, folder), within);
}

QTEST_APPLESS_MAIN(TestDownloadName)
#include "tst_downloadname.moc"
