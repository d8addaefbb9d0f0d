/*
 * Tests the creation of desktop and menu shortcuts and the string helpers behind them.
 * lastSeparator finds the last path separator in GBK bytes without mistaking a trail byte for one;
 * execValue and escapedValue produce the quoted and escaped forms that go into the entry.
 * installShortcuts writes a desktop entry and a menu entry and reports an outcome for each, and
 * each test runs it against folders that init makes new for that test inside one shared temporary
 * folder. The tests cover existing files, folders and links, moved or installed executables, and
 * missing folders.
 */
#include "app/desktopentry.h"
#include "app/shortcut.h"
#include "app/shortcutpaths.h"
#include "base/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using lorvane::ShortcutOutcome;

Q_DECLARE_METATYPE(lorvane::ShortcutOutcome)

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}

class ShortcutTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by init for each test; chineseDesktopFolder replaces it, which also moves
    // desktopEntryPath.
    QString m_desktop;
    // init does not create this folder; install must create it, since firstStart and
    // missingFolders expect the menu entry Written without it existing first.
    QString m_applications;
    // A path only; no executable file is created there.
    QString m_executable;

    QString desktopEntryPath() const { return m_desktop + QStringLiteral("/Lorvane.desktop"); }
    QString menuEntryPath() const { return m_applications + QStringLiteral("/com.lorvane.Lorvane.desktop"); }
    lorvane::ShortcutReport install(const QString &executable) const
    {
        // The icon path is fixed, so any other icon in an entry shows the installed case.
        return lorvane::installShortcuts(executable, m_desktop, m_applications, QStringLiteral("/opt/lorvane/lorvane.png"));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Every test starts with empty folders of its own.
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-')
                                            + QString::fromLatin1(QTest::currentDataTag()));
        m_desktop = root + QStringLiteral("/Desktop");
        m_applications = root + QStringLiteral("/share/applications");
        m_executable = root + QStringLiteral("/opt/lorvane");
        QVERIFY(QDir().mkpath(m_desktop));
    }

    void lastSeparator_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<char>("separator");
        QTest::addColumn<qsizetype>("index");

        const auto gbk = [](const char16_t *text) { return lorvane::codepage::toAnsi(QString::fromUtf16(text)); };
        QTest::newRow("plain") << QByteArray("/home/u/lorvane") << '/' << qsizetype(7);
        QTest::newRow("none") << QByteArray("lorvane") << '/' << qsizetype(-1);
        // "/home/u/" is 8 bytes and each Chinese character takes 2 in GBK, so the slash after 游戏
        // is at 8 + 4 = 12.
        QTest::newRow("chinese folder") << gbk(u"/home/u/游戏/lorvane") << '/' << qsizetype(12);
        // The second byte of 昞 (95 5C) is no backslash: the cut stays after 游戏.
        QTest::newRow("trail byte last") << gbk(u"C:\\游戏\\lorvane昞") << '\\' << qsizetype(7);
        // The backslash after 乗 is at 3 + 2 = 5; the 5C inside 昞, which follows, is a trail byte
        // and is skipped.
        QTest::newRow("trail byte inside") << gbk(u"C:\\乗\\昞.exe") << '\\' << qsizetype(5);
        // A lead byte followed by a slash does not swallow the slash, which is still found at
        // index 2.
        QTest::newRow("lead byte before a slash") << QByteArray("a\x81/b") << '/' << qsizetype(2);
        // A lead byte with nothing after it ends the scan safely; the last separator stays at
        // index 1.
        QTest::newRow("lead byte at the end") << QByteArray("a\\\x81") << '\\' << qsizetype(1);
    }

    void lastSeparator()
    {
        // The trail-byte rows rest on GBK's encoding of these characters.
        QCOMPARE(lorvane::codepage::toAnsi(QString::fromUtf16(u"昞乗")), QByteArray("\x95\x5C\x81\x5C"));

        QFETCH(QByteArray, path);
        QFETCH(char, separator);
        // QTEST compares against the row's "index" column; -1 means no separator.
        QTEST(lorvane::lastSeparator(path, separator), "index");
    }

    void execValue_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");

        // The path is always wrapped in double quotes, even without blanks.
        QTest::newRow("plain") << QStringLiteral("/opt/lorvane/lorvane") << QStringLiteral("\"/opt/lorvane/lorvane\"");
        QTest::newRow("blanks") << QStringLiteral("/home/u/My Games/lorvane") << QStringLiteral("\"/home/u/My Games/lorvane\"");
        // A double quote, dollar, backquote or backslash gets two backslashes in the written text,
        // so one level is removed as the entry's string value is read and one by the Exec quoting.
        QTest::newRow("double quote") << QStringLiteral("/tmp/a\"b/l") << QStringLiteral("\"/tmp/a\\\\\"b/l\"");
        QTest::newRow("dollar") << QStringLiteral("/tmp/$HOME/l") << QStringLiteral("\"/tmp/\\\\$HOME/l\"");
        QTest::newRow("backquote") << QStringLiteral("/tmp/`x`/l") << QStringLiteral("\"/tmp/\\\\`x\\\\`/l\"");
        QTest::newRow("backslash") << QStringLiteral("/tmp/a\\b/l") << QStringLiteral("\"/tmp/a\\\\\\\\b/l\"");
        // A percent sign is doubled so that it is not read as a field code such as %u.
        QTest::newRow("percent") << QStringLiteral("/tmp/100%u/l") << QStringLiteral("\"/tmp/100%%u/l\"");
        QTest::newRow("single quote") << QStringLiteral("/tmp/it's/l") << QStringLiteral("\"/tmp/it's/l\"");
        // A newline becomes backslash-n with a single backslash, as a string-value escape, not an
        // Exec-quoting one.
        QTest::newRow("newline") << QStringLiteral("/tmp/a\nb/l") << QStringLiteral("\"/tmp/a\\nb/l\"");
        QTest::newRow("chinese") << QStringLiteral("/home/u/游戏/l") << QStringLiteral("\"/home/u/游戏/l\"");
    }

    void execValue()
    {
        QFETCH(QString, path);
        QTEST(lorvane::execValue(path), "written");
    }

    void escapedValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");

        QTest::newRow("plain") << QStringLiteral("/home/u/Desktop") << QStringLiteral("/home/u/Desktop");
        QTest::newRow("backslash") << QStringLiteral("/a\\b") << QStringLiteral("/a\\\\b");
        QTest::newRow("controls") << QStringLiteral("a\nb\tc\rd") << QStringLiteral("a\\nb\\tc\\rd");
        // Only a leading blank becomes \s; inner blanks stay as they are.
        QTest::newRow("leading blank") << QStringLiteral(" a b") << QStringLiteral("\\sa b");
    }

    void escapedValue()
    {
        QFETCH(QString, value);
        QTEST(lorvane::escapedValue(value), "written");
    }

    void firstStart()
    {
        const lorvane::ShortcutReport report = install(m_executable);
        QCOMPARE(report.desktop, ShortcutOutcome::Written);
        QCOMPARE(report.menu, ShortcutOutcome::Written);

        const QByteArray expected = "[Desktop Entry]\n"
                                    "Type=Application\n"
                                    "Name=Lorvane\n"
                                    "Comment=" + m_desktop.toUtf8() + "\n"
                                    "Exec=\"" + m_executable.toUtf8() + "\"\n"
                                    "Icon=/opt/lorvane/lorvane.png\n";
        QCOMPARE(readAll(desktopEntryPath()), expected);
        // The desktop entry is marked executable for its owner; the menu entry is checked here
        // only for its Comment.
        QVERIFY(QFileInfo(desktopEntryPath()).permissions().testFlag(QFile::ExeOwner));
        QVERIFY(readAll(menuEntryPath()).contains("Comment=" + m_applications.toUtf8() + "\n"));
    }

    void secondStartAfterMove()
    {
        QCOMPARE(install(m_executable).desktop, ShortcutOutcome::Written);
        const QByteArray first = readAll(desktopEntryPath());
        const QByteArray firstMenu = readAll(menuEntryPath());

        // A second start from another place leaves both entries as they are; existing entries are
        // never rewritten.
        const lorvane::ShortcutReport again = install(m_dir.filePath(QStringLiteral("moved/lorvane")));
        QCOMPARE(again.desktop, ShortcutOutcome::Exists);
        QCOMPARE(again.menu, ShortcutOutcome::Exists);
        QCOMPARE(readAll(desktopEntryPath()), first);
        QCOMPARE(readAll(menuEntryPath()), firstMenu);
    }

    void executableFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<ShortcutOutcome>("outcome");

        // An executable lying directly in the desktop folder needs no shortcut there and none in
        // the menu.
        QTest::newRow("the desktop itself") << QStringLiteral("Desktop") << ShortcutOutcome::NotNeeded;
        // The folder comparison is case-sensitive, so "desktop" is another folder.
        QTest::newRow("differs in case") << QStringLiteral("desktop") << ShortcutOutcome::Written;
        QTest::newRow("below the desktop") << QStringLiteral("Desktop/Lorvane") << ShortcutOutcome::Written;
    }

    void executableFolder()
    {
        QFETCH(QString, folder);
        QFETCH(ShortcutOutcome, outcome);

        const QString root = QFileInfo(m_desktop).path();
        const lorvane::ShortcutReport report = install(root + QLatin1Char('/') + folder + QStringLiteral("/lorvane"));
        QCOMPARE(report.desktop, outcome);
        QCOMPARE(report.menu, outcome);
        QCOMPARE(QFileInfo::exists(desktopEntryPath()), outcome == ShortcutOutcome::Written);
    }

    void chineseDesktopFolder()
    {
        // 昞 ends in the byte of a backslash; the folder still compares whole.
        m_desktop = QFileInfo(m_desktop).path() + QStringLiteral("/桌面昞");
        QVERIFY(QDir().mkpath(m_desktop));
        // Inside the folder whose name ends in a 5C byte, the entry is not needed; from elsewhere
        // it is still written.
        QCOMPARE(install(m_desktop + QStringLiteral("/lorvane")).desktop, ShortcutOutcome::NotNeeded);
        QCOMPARE(install(m_executable).desktop, ShortcutOutcome::Written);
    }

    void occupiedPath_data()
    {
        QTest::addColumn<QString>("occupant");
        QTest::addColumn<ShortcutOutcome>("outcome");

        // A file or a link to one counts as an entry already there; a folder or a dangling link at
        // the path makes the install fail.
        QTest::newRow("file") << QStringLiteral("file") << ShortcutOutcome::Exists;
        QTest::newRow("folder") << QStringLiteral("folder") << ShortcutOutcome::Failed;
        QTest::newRow("link to a file") << QStringLiteral("link") << ShortcutOutcome::Exists;
        QTest::newRow("link to nothing") << QStringLiteral("dangling") << ShortcutOutcome::Failed;
    }

    void occupiedPath()
    {
        QFETCH(QString, occupant);
        QFETCH(ShortcutOutcome, outcome);

        const QString path = desktopEntryPath();
        const QString target = QFileInfo(m_desktop).path() + QStringLiteral("/target");
        if (occupant == QLatin1String("file"))
            QVERIFY(writeFile(path, "mine"));
        else if (occupant == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (occupant == QLatin1String("link"))
            QVERIFY(writeFile(target, "mine") && QFile::link(target, path));
        else
            QVERIFY(QFile::link(target, path));

        // Whatever the outcome, the occupant must survive unchanged, as checked below.
        QCOMPARE(install(m_executable).desktop, outcome);

        const QFileInfo after(path);
        QCOMPARE(after.isDir(), occupant == QLatin1String("folder"));
        QCOMPARE(after.isSymLink(), occupant == QLatin1String("link") || occupant == QLatin1String("dangling"));
        if (occupant == QLatin1String("folder"))
            QVERIFY(QDir(path).isEmpty());
        else if (occupant == QLatin1String("dangling"))
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(readAll(path), QByteArray("mine"));
    }

    void installedOrNot_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<bool>("installed");

        // The install's bindir is matched exactly: a subfolder, a name prefix, another case or a
        // relative form all count as not installed.
        const QString bin = QString::fromUtf8(lorvane::installation::BinDir);
        QTest::newRow("in the install's bindir") << bin + QStringLiteral("/lorvane") << true;
        QTest::newRow("build folder") << QStringLiteral("/home/u/lorvane/build/app/lorvane") << false;
        QTest::newRow("below the bindir") << bin + QStringLiteral("/old/lorvane") << false;
        QTest::newRow("bindir's name as a prefix") << bin + QStringLiteral("2/lorvane") << false;
        QTest::newRow("bindir in capitals") << bin.toUpper() + QStringLiteral("/lorvane") << false;
        QTest::newRow("bindir without its leading slash") << bin.mid(1) + QStringLiteral("/lorvane") << false;
    }

    // An installed client's desktop entry starts the installed program with the
    // icon theme's icon, and the menu keeps the entry the install made; any other
    // client starts itself with the icon it was given, from an entry of its own.
    void installedOrNot()
    {
        QFETCH(QString, executable);
        QFETCH(bool, installed);

        const lorvane::ShortcutReport report = install(executable);
        // The desktop entry is written in both cases; only its icon differs, and it must match
        // desktopEntry's output byte for byte.
        QCOMPARE(report.desktop, ShortcutOutcome::Written);
        const QString icon = installed ? QStringLiteral("com.lorvane.Lorvane") : QStringLiteral("/opt/lorvane/lorvane.png");
        QCOMPARE(readAll(desktopEntryPath()),
                 lorvane::desktopEntry(QStringLiteral("Lorvane"), executable, m_desktop, icon));
        // An installed client writes no menu entry and reports NotNeeded.
        QCOMPARE(report.menu, installed ? ShortcutOutcome::NotNeeded : ShortcutOutcome::Written);
        QCOMPARE(QFileInfo::exists(menuEntryPath()), !installed);
        if (!installed)
            QCOMPARE(readAll(menuEntryPath()),
                     lorvane::desktopEntry(QStringLiteral("Lorvane"), executable, m_applications, icon));
    }

    void missingFolders()
    {
        // Without the desktop folder, install fails for it and does not create it, while the menu
        // entry is still written on its own.
        QVERIFY(QDir(m_desktop).removeRecursively());
        const lorvane::ShortcutReport report = install(m_executable);
        QCOMPARE(report.desktop, ShortcutOutcome::Failed);
        QVERIFY(!QFileInfo::exists(m_desktop));
        QCOMPARE(report.menu, ShortcutOutcome::Written);
        QVERIFY(QFileInfo(menuEntryPath()).isFile());
    }
};

// Runs with a QCoreApplication, since there are no widgets.
QTEST_GUILESS_MAIN(ShortcutTest)
#include "tst_shortcut.moc"
