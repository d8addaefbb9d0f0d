/*
 * Tests bridgePass, which turns one request's bytes, the bridge role and the connection count into
 * a BridgeOutcome. It also tests the pieces it relies on: splitFields, the policyView and
 * commandView readings of raw bytes, and TipState. The helpers in the anonymous namespace each
 * build an expected outcome with only the fields their action needs, so pass() can compare every
 * field against defaults. Fail outcomes carry the partial tip read before the failure, plus a
 * message whose text is not compared. tipStateKeepsIconAndTruncatesForTray applies changes to one
 * TipState in sequence, so each of its checks depends on the applies before it.
 */
#include "bridge/bridgepass.h"
#include "bridge/fieldsplit.h"
#include "bridge/requestviews.h"
#include "game/tipstate.h"

#include <QTest>

// Lets both types serve as data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(lorvane::BridgeRole)
Q_DECLARE_METATYPE(lorvane::BridgeOutcome)

using namespace lorvane;
using Action = BridgeOutcome::Action;

namespace {

// "服务器：" in the 8-bit code page, the start of every echo.
const QByteArray EchoPrefix("\xB7\xFE\xCE\xF1\xC6\xF7\xA3\xBA");

// The exact bytes expected in answer to a policy request, with no terminating NUL.
const QByteArray PolicyReply(
    "<?xml version=\"1.0\" ?> <cross-domain-policy> "
    "<allow-access-from domain=\"*\" to-ports=\"*\"/> </cross-domain-policy>");

// The default action is Reply; the policy rows pass ReplyAndClose instead.
BridgeOutcome replied(const QByteArray &bytes, Action action = Action::Reply)
{
    BridgeOutcome outcome;
    outcome.action = action;
    outcome.reply = bytes;
    return outcome;
}

// Rows that refuse a jump use Action::Refuse, and the address that was refused is still expected
// in the outcome.
BridgeOutcome navigated(const QString &address, Action action = Action::Navigate)
{
    BridgeOutcome outcome;
    outcome.action = action;
    outcome.address = address;
    return outcome;
}

// An unset field means the command did not give it; show defaults to false, which suits the
// partial tips of failed passes.
TipChange tip(std::optional<QString> title, std::optional<QString> text = {},
              std::optional<BalloonIcon> icon = {}, bool show = false)
{
    return TipChange{title, text, icon, show};
}

BridgeOutcome tipShown(const TipChange &change)
{
    BridgeOutcome outcome;
    outcome.action = Action::ShowTip;
    outcome.tip = change;
    return outcome;
}

// The message text is the listener's to log; only its presence is checked.
BridgeOutcome failed(const TipChange &partial = {})
{
    BridgeOutcome outcome;
    outcome.action = Action::Fail;
    outcome.tip = partial;
    return outcome;
}

}

class TestBridgeProtocol : public QObject
{
    Q_OBJECT

private slots:
    void splitsFields_data();
    void splitsFields();
    void views();
    void policyReplyIsExact();
    void pass_data();
    void pass();
    void tipStateKeepsIconAndTruncatesForTray();
};

// Fields are split at '#' and at blanks. Double quotes group a field, and a U+0000 ends the text.
void TestBridgeProtocol::splitsFields_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("single") << "check" << QStringList{"check"};
    // A blank separates fields just as '#' does.
    QTest::newRow("blank separates") << "showTip#Hello#See you#1"
                                     << QStringList{"showTip", "Hello", "See", "you", "1"};
    QTest::newRow("quoted keeps blank") << "showTip#Hello#\"See you\"#1"
                                        << QStringList{"showTip", "Hello", "See you", "1"};
    // Two '#' in a row give an empty field between them.
    QTest::newRow("empty between") << "a##b" << QStringList{"a", "", "b"};
    QTest::newRow("leading separator") << "#check" << QStringList{"", "check"};
    QTest::newRow("trailing separator") << "a#" << QStringList{"a", ""};
    // A trailing '#' leaves an empty last field, unless blanks follow it; then no empty field is
    // added.
    QTest::newRow("separator then blank") << "a# " << QStringList{"a"};
    // A blank followed by '#' counts as one separator, not two.
    QTest::newRow("blank before separator") << "a #b" << QStringList{"a", "b"};
    // A closing quote ends the field even without a separator after it.
    QTest::newRow("quoted then plain") << "\"ab\"cd" << QStringList{"ab", "cd"};
    // A quote opens a quoted field only at the field's start; elsewhere it is an ordinary
    // character.
    QTest::newRow("quote inside plain") << "a\"b" << QStringList{"a\"b"};
    QTest::newRow("blanks only") << " \t\r\n" << QStringList{};
    QTest::newRow("nothing") << "" << QStringList{};
    // A lone '#' gives two empty fields.
    QTest::newRow("separator alone") << "#" << QStringList{"", ""};
    // Inside quotes, a doubled quote stands for one literal quote.
    QTest::newRow("doubled quote") << "\"a\"\"b\"#c" << QStringList{"a\"b", "c"};
    QTest::newRow("separator inside quotes") << "\"a#b c\"" << QStringList{"a#b c"};
    // An unclosed quote runs to the end of the text, and any '#' after it stays part of the field.
    QTest::newRow("unclosed quote runs to end") << "x#\"a\"\"b#c" << QStringList{"x", "a\"b#c"};
    QTest::newRow("leading blanks") << "  a" << QStringList{"a"};
    // Everything from the first U+0000 on is ignored, so the "c" is dropped.
    QTest::newRow("null ends the text") << QString("a b") + QChar(0) + "c" << QStringList{"a", "b"};
    QTest::newRow("null right after separator") << QString("a#") + QChar(0) + "c"
                                                << QStringList{"a", ""};
    // A leading U+0000 leaves no text, so there are no fields.
    QTest::newRow("starts with null") << QString(QChar(0)) + "check" << QStringList{};
    // Only certain characters count as blanks; U+2020, which two ASCII blanks read as in
    // commandView, is not one of them.
    QTest::newRow("U+2020 is no blank") << QString(QChar(0x2020)) << QStringList{QString(QChar(0x2020))};
}

void TestBridgeProtocol::splitsFields()
{
    QFETCH(QString, command);
    QFETCH(QStringList, fields);
    QCOMPARE(splitFields(command), fields);
}

void TestBridgeProtocol::views()
{
    // policyView trims NULs and whitespace from both ends and decodes the rest in the 8-bit code
    // page, so the byte pair 0xB7 0xFE becomes 服.
    QCOMPARE(policyView(QByteArray("\0 \r\n<x/>\t\0", 11)), "<x/>");
    QCOMPARE(policyView(QByteArray(" \xB7\xFE ")), QString::fromUtf8("服"));
    // commandView reads the bytes as UTF-16 little-endian. FF FE stays as U+FEFF and is not
    // stripped as a byte-order mark. 63 00 gives "c", and the odd last byte 78 is dropped.
    QCOMPARE(commandView(QByteArray("\xFF\xFE" "c\0x", 5)), QString(QChar(0xFEFF)) + "c");
    // A single byte cannot form one UTF-16 unit, so the result is empty. Two ASCII blanks (0x20
    // 0x20) form U+2020.
    QCOMPARE(commandView("c"), QString());
    QCOMPARE(commandView(QByteArray("  ")), QString(QChar(0x2020)));
}

void TestBridgeProtocol::policyReplyIsExact()
{
    const BridgeOutcome outcome = bridgePass(BridgeRole::Game, "<policy-file-request/>", 1);
    // 112 is PolicyReply's byte count; checking it apart from the content catches a change to the
    // constant alone.
    QCOMPARE(outcome.reply.size(), 112);
    QCOMPARE(outcome.reply, PolicyReply);
}

void TestBridgeProtocol::pass_data()
{
    QTest::addColumn<BridgeRole>("role");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("connections");
    QTest::addColumn<BridgeOutcome>("expected");

    const auto L = BridgeRole::Launcher;
    const auto G = BridgeRole::Game;
    // The policy request is answered and the connection is closed, in either role.
    const BridgeOutcome policy = replied(PolicyReply, Action::ReplyAndClose);
    const QByteArray hello = "<policy-file-request/>";

    QTest::newRow("policy") << G << hello << 1 << policy;
    // The trailing NUL and the surrounding blanks and line ends are trimmed away by policyView
    // before the match.
    QTest::newRow("policy with trailing zero byte") << L << hello + '\0' << 1 << policy;
    QTest::newRow("policy amid blanks and line ends") << G << " \r\n" + hello + "\r\n " << 1 << policy;
    // Read as UTF-16, the capitals are CJK characters, most of them outside GBK.
    const QByteArray capitalsEchoed = EchoPrefix + "\xD6\xB5?????\xD8\xD9\xB3\xE4?\xDF\xBD?";
    // The match is case-sensitive, so the upper-case bytes are read as UTF-16 command text and
    // echoed.
    QTest::newRow("policy in capitals is a command") << G << hello.toUpper() << 1 << replied(capitalsEchoed);
    // Once anything follows the policy text, the whole request is read as one command and echoed.
    QTest::newRow("policy with a command appended is a command")
        << L << hello + lorvane::commandBytes("check") << 1
        << replied(EchoPrefix + "\x9E\x8F\x9B\x4B\xDE\xE6?\xE9\xB8\xBE\xB4\xA0\x8E\x9F\xA8\x94\xB3\xAC\x9B?check");
    // The count in the reply is the connections argument, not anything in the request.
    QTest::newRow("check") << G << lorvane::commandBytes("check") << 1 << replied("count:1");
    // The trailing U+0000 ends the text before splitting, so the command is still check.
    QTest::newRow("check with trailing U+0000") << G << lorvane::commandBytes(QString("check") + QChar(0)) << 1
                                                 << replied("count:1");
    // The odd last byte is dropped by commandView.
    QTest::newRow("odd last byte ignored") << G << lorvane::commandBytes("check") + 'x' << 1 << replied("count:1");
    QTest::newRow("check ignores further fields") << L << lorvane::commandBytes("check#x#y") << 3 << replied("count:3");
    QTest::newRow("check counts every connection") << L << lorvane::commandBytes("check") << 12 << replied("count:12");
    // Five ASCII bytes make two UTF-16 units with the fifth byte dropped, so this is no command
    // and is echoed.
    QTest::newRow("check as ASCII reads as two CJK units")
        << G << QByteArray("check") << 1 << replied(EchoPrefix + "\xB5\xB5\x92\xCC");
    // Command names are case-sensitive; an unknown command is echoed after EchoPrefix, converted
    // to the code page.
    QTest::newRow("Check is no command") << G << lorvane::commandBytes("Check") << 1 << replied(EchoPrefix + "Check");
    // There is no framing: one read is one request, so "checkcheck" is an unknown command.
    QTest::newRow("two messages together are one request")
        << G << lorvane::commandBytes("check") + lorvane::commandBytes("check") << 1 << replied(EchoPrefix + "checkcheck");
    // The echo uses the whole command text, not the split fields, and keeps what follows U+0000,
    // unlike splitFields.
    QTest::newRow("echo keeps separators, quotes and text after U+0000")
        << L << lorvane::commandBytes(QString("hi #\"x\"") + QChar(0) + "y") << 1
        << replied(EchoPrefix + QByteArray("hi #\"x\"\0y", 9));
    // Characters the code page lacks become '?'.
    QTest::newRow("echo replaces what GBK lacks")
        << L << lorvane::commandBytes(QString("x") + QChar(0x0627) + QString::fromUtf8("中")) << 1
        << replied(EchoPrefix + "x?\xD6\xD0");
    QTest::newRow("echo ending in an unpaired high surrogate")
        << L << lorvane::commandBytes(QString("x") + QChar(0xD800)) << 1 << replied(EchoPrefix + "x?");
    // The U+2020 from two ASCII blanks is not in the code page, so it is echoed as '?'.
    QTest::newRow("two ASCII blanks are U+2020") << G << QByteArray("  ") << 1 << replied(EchoPrefix + "?");
    // Commands belong to one role: jumpto only to the launcher and showTip only to the game, so
    // the other role echoes them.
    QTest::newRow("jumpto on the game window is echoed") << G << lorvane::commandBytes("jumpto#x") << 1
                                                         << replied(EchoPrefix + "jumpto#x");
    QTest::newRow("showTip on the launcher is echoed") << L << lorvane::commandBytes("showTip#a#b#1") << 1
                                                       << replied(EchoPrefix + "showTip#a#b#1");

    // An empty command view, no fields or a leading U+0000 each end in Fail (this row and the next
    // two).
    QTest::newRow("single byte") << G << QByteArray("c") << 1 << failed();
    QTest::newRow("nothing but UTF-16 blanks") << G << QByteArray(" \0 \0", 4) << 1 << failed();
    QTest::newRow("command view starts with U+0000") << L << lorvane::commandBytes(QString(QChar(0)) + "check") << 1
                                                     << failed();

    // 18 characters long; jumpto drops the first 18 characters of its field whatever they are, as
    // the row "jumpto prefix is not looked at" shows.
    const QString handOff = "client://loadgame|";
    QTest::newRow("jumpto") << L << lorvane::commandBytes("jumpto#" + handOff + "http://127.0.0.1:8765/g.html?a=1") << 1
                            << navigated("http://127.0.0.1:8765/g.html?a=1");
    // The address is the field after '#', so an unquoted '#' or blank in the URL cuts it short.
    QTest::newRow("jumpto cut at #") << L << lorvane::commandBytes("jumpto#" + handOff + "http://h/a#b") << 1
                                     << navigated("http://h/a");
    QTest::newRow("jumpto cut at blank") << L << lorvane::commandBytes("jumpto#" + handOff + "http://h/a b") << 1
                                         << navigated("http://h/a");
    // Quoting the field keeps blanks and '#' inside the address.
    QTest::newRow("jumpto quoted") << L << lorvane::commandBytes("jumpto#\"" + handOff + "https://h/a b#c\"") << 1
                                   << navigated("https://h/a b#c");
    QTest::newRow("jumpto prefix is not looked at") << L << lorvane::commandBytes("jumpto#123456789012345678http://h/") << 1
                                                    << navigated("http://h/");
    // A field of at most 18 characters leaves an empty address, yet the action is still Navigate.
    QTest::newRow("jumpto short gives empty address") << L << lorvane::commandBytes("jumpto#short") << 1 << navigated("");
    QTest::newRow("jumpto of 18 characters") << L << lorvane::commandBytes("jumpto#" + handOff) << 1 << navigated("");
    QTest::newRow("jumpto scheme in capitals") << L << lorvane::commandBytes("jumpto#" + handOff + "HTTPS://h/") << 1
                                               << navigated("HTTPS://h/");
    // Without a second field, jumpto has no address and fails.
    QTest::newRow("jumpto alone fails") << L << lorvane::commandBytes("jumpto") << 1 << failed();
    // javascript, file and data schemes give Refuse in any case, and the address is still
    // reported.
    QTest::newRow("jumpto javascript refused") << L << lorvane::commandBytes("jumpto#" + handOff + "javascript:alert(1)")
                                               << 1 << navigated("javascript:alert(1)", Action::Refuse);
    QTest::newRow("jumpto JavaScript refused") << L << lorvane::commandBytes("jumpto#" + handOff + "JavaScript:x") << 1
                                               << navigated("JavaScript:x", Action::Refuse);
    QTest::newRow("jumpto file refused") << L << lorvane::commandBytes("jumpto#" + handOff + "file:///etc/passwd") << 1
                                         << navigated("file:///etc/passwd", Action::Refuse);
    QTest::newRow("jumpto data refused") << L << lorvane::commandBytes("jumpto#" + handOff + "data:text/html,x") << 1
                                         << navigated("data:text/html,x", Action::Refuse);
    // The quoted blank is not trimmed before the scheme check, and the result is still Refuse.
    QTest::newRow("jumpto quoted blank before scheme refused")
        << L << lorvane::commandBytes("jumpto#\"" + handOff + " javascript:x\"") << 1
        << navigated(" javascript:x", Action::Refuse);
    // U+017F folds to 's' under Unicode case folding; this row requires that the scheme check does
    // not treat "httpſ" as "https".
    const QString longS = QString("http") + QChar(0x017F) + "://h/";
    QTest::newRow("jumpto long s is no s") << L << lorvane::commandBytes("jumpto#" + handOff + longS) << 1
                                           << navigated(longS, Action::Refuse);

    // The fields are title, text and icon number; 0 to 3 give None, Info, Warning and Error, and
    // show is set on success.
    QTest::newRow("showTip") << G << lorvane::commandBytes("showTip#Title#Text#2") << 1
                             << tipShown(tip("Title", "Text", BalloonIcon::Warning, true));
    QTest::newRow("showTip quoted fields") << G << lorvane::commandBytes("showTip#\"Hello world\"#\"a#b\"#1") << 1
                                           << tipShown(tip("Hello world", "a#b", BalloonIcon::Info, true));
    QTest::newRow("showTip 0 is no icon") << G << lorvane::commandBytes("showTip#A#B#0") << 1
                                          << tipShown(tip("A", "B", BalloonIcon::None, true));
    // A sign and leading zeros are accepted, so +003 is 3.
    QTest::newRow("showTip +3 with leading zeros") << G << lorvane::commandBytes("showTip#A#B#+003") << 1
                                                   << tipShown(tip("A", "B", BalloonIcon::Error, true));
    // Any int32 outside 0 to 3 leaves the icon unset, so the current icon is kept (through the
    // int32 min row).
    QTest::newRow("showTip 9 keeps icon") << G << lorvane::commandBytes("showTip#A#B#9") << 1
                                          << tipShown(tip("A", "B", {}, true));
    QTest::newRow("showTip -1 keeps icon") << G << lorvane::commandBytes("showTip#A#B#-1") << 1
                                           << tipShown(tip("A", "B", {}, true));
    QTest::newRow("showTip int32 max keeps icon") << G << lorvane::commandBytes("showTip#A#B#2147483647") << 1
                                                  << tipShown(tip("A", "B", {}, true));
    QTest::newRow("showTip int32 min keeps icon") << G << lorvane::commandBytes("showTip#A#B#-2147483648") << 1
                                                  << tipShown(tip("A", "B", {}, true));
    // Fields after the third are ignored.
    QTest::newRow("showTip fields after 3 ignored") << G << lorvane::commandBytes("showTip#A#B#1#x") << 1
                                                    << tipShown(tip("A", "B", BalloonIcon::Info, true));
    QTest::newRow("showTip alone") << G << lorvane::commandBytes("showTip") << 1 << failed();
    // A failed pass still reports the fields it read before failing, here the title.
    QTest::newRow("showTip title only") << G << lorvane::commandBytes("showTip#A") << 1 << failed(tip("A"));
    QTest::newRow("showTip no number") << G << lorvane::commandBytes("showTip#A#B") << 1 << failed(tip("A", "B"));
    QTest::newRow("showTip empty number") << G << lorvane::commandBytes("showTip#A#B#") << 1 << failed(tip("A", "B"));
    // The icon field must be a plain decimal int32: letters, a lone sign, hex, values out of
    // range, blanks and fullwidth digits all fail (through the last row).
    QTest::newRow("showTip x") << G << lorvane::commandBytes("showTip#A#B#x") << 1 << failed(tip("A", "B"));
    QTest::newRow("showTip sign alone") << G << lorvane::commandBytes("showTip#A#B#-") << 1 << failed(tip("A", "B"));
    QTest::newRow("showTip hex") << G << lorvane::commandBytes("showTip#A#B#0x2") << 1 << failed(tip("A", "B"));
    QTest::newRow("showTip above int32") << G << lorvane::commandBytes("showTip#A#B#2147483648") << 1 << failed(tip("A", "B"));
    QTest::newRow("showTip below int32") << G << lorvane::commandBytes("showTip#A#B#-2147483649") << 1 << failed(tip("A", "B"));
    QTest::newRow("showTip quoted blank in number") << G << lorvane::commandBytes("showTip#A#B#\" 1\"") << 1
                                                    << failed(tip("A", "B"));
    QTest::newRow("showTip fullwidth digit") << G << lorvane::commandBytes(QString("showTip#A#B#") + QChar(0xFF11)) << 1
                                             << failed(tip("A", "B"));
}

void TestBridgeProtocol::pass()
{
    QFETCH(BridgeRole, role);
    QFETCH(QByteArray, request);
    QFETCH(int, connections);
    QFETCH(BridgeOutcome, expected);

    BridgeOutcome outcome = bridgePass(role, request, connections);
    // A Fail must carry a non-empty message; it is then cleared so the comparison below checks
    // every other field against the defaults.
    if (expected.action == Action::Fail) {
        QVERIFY(!outcome.message.isEmpty());
        outcome.message.clear();
    }
    QCOMPARE(outcome.action, expected.action);
    QCOMPARE(outcome.reply, expected.reply);
    QCOMPARE(outcome.address, expected.address);
    QVERIFY(outcome.tip == expected.tip);
    QCOMPARE(outcome.message, expected.message);
}

void TestBridgeProtocol::tipStateKeepsIconAndTruncatesForTray()
{
    TipState state;
    // A new state starts with no icon.
    QCOMPARE(state.icon(), BalloonIcon::None);

    state.apply(tip("Title", "Text", BalloonIcon::Warning, true));
    // A change with no icon keeps the Warning from the previous apply.
    state.apply(tip("A", "B", {}, true));
    QCOMPARE(state.title(), "A");
    QCOMPARE(state.text(), "B");
    QCOMPARE(state.icon(), BalloonIcon::Warning);

    // What a failed pass set before it failed stays.
    state.apply(tip("C"));
    QCOMPARE(state.title(), "C");
    QCOMPARE(state.text(), "B");

    // The stored title keeps all 70 characters; the tray forms are cut to 63 and 255 UTF-16 units.
    state.apply(tip(QString(70, 't'), QString(300, 'x')));
    QCOMPARE(state.title().size(), 70);
    QCOMPARE(state.trayTitle(), QString(63, 't'));
    QCOMPARE(state.trayText(), QString(255, 'x'));

    // The emoji is a surrogate pair. 62 + 2 = 64 units, and cutting at 63 would split the pair, so
    // the tray title drops the whole pair and keeps 62.
    const QString pair = QString::fromUtf8("😀");
    state.apply(tip(QString(62, 't') + pair, QString(255, 'x')));
    QCOMPARE(state.trayTitle(), QString(62, 't'));
    QCOMPARE(state.trayText(), QString(255, 'x'));
}

// Creates no application object; every test here calls plain functions or value types.
QTEST_APPLESS_MAIN(TestBridgeProtocol)
#include "tst_bridgeprotocol.moc"
