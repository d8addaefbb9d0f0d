#include "launcher/handoff.h"
#include "base/codepage.h"

#include <QTest>

using lorvane::NavigationDecision;
using Action = NavigationDecision::Action;

// Registers the nested Action enum so it can serve as a QTest column.
Q_DECLARE_METATYPE(Action)

class TestHandOff : public QObject
{
    Q_OBJECT
private slots:
    void decide_data();
    void decide();
    void codePageRoundTrip();
};

void TestHandOff::decide_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<bool>("first");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("gameUrl");

    // The percent escape and the query string are there to show that the handed-over address is
    // passed through as is, with nothing decoded.
    const QByteArray game = "http://s1.example.cn/game.html?windowsize=max&a=b%20c";
    QTest::newRow("first blank page") << QByteArray("about:blank") << true << Action::WritePlaceholder << QByteArray();
    QTest::newRow("later blank page") << QByteArray("about:blank") << false << Action::None << QByteArray();
    // Only the exact text "about:blank" counts as blank; a fragment turns it into an ordinary
    // address.
    QTest::newRow("blank is exact") << QByteArray("about:blank#x") << true << Action::None << QByteArray();
    QTest::newRow("hand-off") << "client://loadgame|" + game << false << Action::HandOff << game;
    // The marker wins over the blank-page rule whatever the flag says.
    QTest::newRow("hand-off before the first blank") << "client://loadgame|" + game << true << Action::HandOff << game;
    // The marker's scheme part matches in any case, but "loadgame" must match exactly, as the row
    // below shows.
    QTest::newRow("capital C") << "Client://loadgame|" + game << false << Action::HandOff << game;
    // Mended: the text after the marker is handed over wherever the marker stands.
    QTest::newRow("one character in front") << "xclient://loadgame|" + game << false << Action::HandOff << game;
    QTest::newRow("marker inside a portal address")
        << "http://portal.example.cn/go?to=client://loadgame|" + game << false << Action::HandOff << game;
    // An empty game address can still come with HandOff, so callers must not treat HandOff as a
    // promise of a non-empty address.
    QTest::newRow("prefix alone") << QByteArray("client://loadgame|") << false << Action::HandOff << QByteArray();
    QTest::newRow("marker case-sensitive") << "client://LoadGame|" + game << false << Action::None << QByteArray();
    // A partner page named playgame_N.html is handed over whole, query included.
    QTest::newRow("partner game page") << QByteArray("http://partner.example.cn/playgame_7.html?s=3") << false
                                      << Action::HandOff << QByteArray("http://partner.example.cn/playgame_7.html?s=3");
    QTest::newRow("portal game page") << QByteArray("http://portal.example.cn/index.php?sid=9") << false
                                     << Action::HandOff << QByteArray("http://portal.example.cn/index.php?sid=9");
    // Portal game pages are recognised over plain http only.
    QTest::newRow("portal game page over https is none")
        << QByteArray("https://portal.example.cn/index.php") << false << Action::None << QByteArray();
    QTest::newRow("portal page elsewhere") << QByteArray("http://portal.example.cn/news/index.html") << false
                                          << Action::None << QByteArray();
    // The playgame path counts only on the partner host, not on the portal.
    QTest::newRow("partner path on the portal") << QByteArray("http://portal.example.cn/playgame_1.html") << false
                                                << Action::None << QByteArray();
    // Host names are compared case-sensitively, so an upper-case portal host is not recognised.
    QTest::newRow("hosts case-sensitive") << QByteArray("http://PORTAL.example.cn/index.php") << false
                                         << Action::None << QByteArray();
}

void TestHandOff::decide()
{
    QFETCH(QByteArray, url);
    QFETCH(bool, first);
    QFETCH(Action, action);
    QFETCH(QByteArray, gameUrl);

    // The hosts are passed as literals, so these rows do not depend on the build's configured
    // hosts.
    const NavigationDecision decision = lorvane::decideNavigation(url, first, "portal.example.cn", "partner.example.cn");
    QCOMPARE(decision.action, action);
    QCOMPARE(decision.gameUrl, gameUrl);
}

// Addresses go through the 8-bit code page for the tests and come back unchanged.
void TestHandOff::codePageRoundTrip()
{
    const QString url = QStringLiteral("client://loadgame|http://s1.example.cn/游戏.html?名=龙");
    // The address is turned into 8-bit code-page bytes, the form decideNavigation reads.
    const QByteArray ansi = lorvane::codepage::toAnsi(url);
    QVERIFY(ansi.contains(QByteArray("\xD3\xCE\xCF\xB7"))); // 游戏 in GBK
    // The marker is ASCII, so it is found among the multibyte Chinese bytes and everything after
    // it is copied untouched.
    const auto decision = lorvane::decideNavigation(ansi, false, "portal.example.cn", "partner.example.cn");
    QCOMPARE(lorvane::codepage::fromAnsi(decision.gameUrl), QStringLiteral("http://s1.example.cn/游戏.html?名=龙"));
}

QTEST_APPLESS_MAIN(TestHandOff)
#include "tst_handoff.moc"
