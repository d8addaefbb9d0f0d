// The launcher loads the portal and hands games over to the game window, in the
// real client with the real engine against the demo site.
#include "clientfixture.h"

#include "buildconfig.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QWebEnginePage>

// Slots run in the order declared and share one client, so blankPageCompletesFirstWithPlaceholder
// must run before anything clears the response delay, and each row of handOff starts from wherever
// the row before it left the windows.
class TestPortalHandOff : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void blankPageCompletesFirstWithPlaceholder();
    void portalRequestCarriesChannelAndNumber();
    void refusesHandOffToOtherThanWebAddresses();
    void handOff_data();
    void handOff();

private:
    // Back to the launcher through the game window, and wait for the portal.
    void backToPortal();

    // One client for the whole run: made in initTestCase and dropped in cleanupTestCase.
    std::unique_ptr<e2e::TestClient> m_client;
    // Every address committed in the launcher's browser, in order, appended by the handler
    // connected in initTestCase; the blank-page test reads its first two entries.
    QStringList m_launcherNavigations;
    // The blank page's text and background colour joined by '|'; it stays empty until the script's
    // callback answers.
    QString m_placeholder;
};

void TestPortalHandOff::initTestCase()
{
    m_client = std::make_unique<e2e::TestClient>();
    // Hold the portal back long enough to read the placeholder out of the blank page.
    m_client->server.setResponseDelay(1500);
    WebBrowser *browser = m_client->portal->browser();
    // Connected straight after the client is made, so the first commit, the blank page, is caught;
    // runJavaScript answers later through its callback, which is why the test polls m_placeholder
    // instead of reading it at once.
    connect(browser, &WebBrowser::navigationCommitted, this, [this, browser](const QString &url) {
        m_launcherNavigations.append(url);
        // The isEmpty check stops later returns to about:blank, such as the one after each
        // hand-off, from reading again once the first reading has come back.
        if (url == QLatin1String("about:blank") && m_placeholder.isEmpty()) {
            browser->page()->runJavaScript(
                QStringLiteral("document.body.innerText + '|' + document.body.style.backgroundColor"),
                [this](const QVariant &v) { m_placeholder = v.toString(); });
        }
    });
}

void TestPortalHandOff::cleanupTestCase()
{
    m_client.reset();
}

void TestPortalHandOff::blankPageCompletesFirstWithPlaceholder()
{
    // The callback may take some time; this polls for up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!m_placeholder.isEmpty(), 15000);
    QCOMPARE(m_placeholder, QString::fromUtf8("loading\xE2\x80\xA6\xE2\x80\xA6|rgb(14, 9, 5)"));
    QVERIFY(e2e::waitForElement(m_client->portal->browser(), QStringLiteral("server1")));
    // At least two commits must be recorded: the blank page, then the portal address.
    QVERIFY(m_launcherNavigations.size() >= 2);
    QCOMPARE(m_launcherNavigations.first(), QStringLiteral("about:blank"));
    QVERIFY(m_launcherNavigations.at(1).contains(QLatin1String("/hot_update/url_redirect/jump24.html")));
    // Clearing the delay here lets the tests after this one run without waiting 1500 ms on each
    // request.
    m_client->server.setResponseDelay(0);
}

void TestPortalHandOff::portalRequestCarriesChannelAndNumber()
{
    // Only a target that is exactly the portal path with type=0 and a decimal ver matches. For
    // example "...jump24.html?type=0&ver=123" captures 123, while any text after the digits fails
    // the $ anchor.
    const QRegularExpression portal(QStringLiteral("^/hot_update/url_redirect/jump24\\.html\\?type=0&ver=(\\d+)$"));
    bool found = false;
    for (const DemoServer::Request &request : m_client->server.requests()) {
        const auto match = portal.match(QString::fromLatin1(request.target));
        if (!match.hasMatch())
            continue;
        // Every matching request must carry the build's portal host; found only records that at
        // least one matched.
        QCOMPARE(request.host, QByteArray(lorvane::build::PortalHost));
        const int number = match.captured(1).toInt();
        QVERIFY(number >= 0 && number <= 32767);
        found = true;
    }
    QVERIFY(found);
}

// A frame of the portal must not run script in the game window's page.
void TestPortalHandOff::refusesHandOffToOtherThanWebAddresses()
{
    LauncherWindow *launcher = m_client->launcher;
    LauncherPage *portal = m_client->portal;
    QVERIFY(m_client->portalShown());
    // Attached before the navigation starts, so the commit of the client: address cannot be
    // missed.
    QSignalSpy navigations(portal->browser(), &WebBrowser::navigationCommitted);
    const QString address = QStringLiteral("client://loadgame|javascript:document.title='taken'");
    e2e::evaluate(portal->browser(), QStringLiteral("location.href = \"%1\"").arg(address));
    // Waits for a commit carrying exactly this address, so the checks that follow are not made
    // before the address has been seen.
    QTRY_VERIFY(std::any_of(navigations.cbegin(), navigations.cend(),
                            [&](const QList<QVariant> &args) { return args.at(0).toString() == address; }));
    QVERIFY(launcher->isVisible());
    QVERIFY(!m_client->game->isVisible());
    QVERIFY(!m_client->game->gameOpen());
}

void TestPortalHandOff::handOff_data()
{
    // The expected addresses are built from the build's host constants, so the rows follow
    // whatever hosts the build sets.
    const QString portal = QString::fromLatin1(lorvane::build::PortalHost);
    const QString partner = QString::fromLatin1(lorvane::build::PartnerHost);
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("gameUrl");
    QTest::addColumn<QString>("gameElement");

    // Each row holds the script run in the portal, the address the game window must land on, and
    // an element id that must appear there.
    QTest::newRow("by script") << QStringLiteral("document.getElementById('server1').click()")
                               << QStringLiteral("http://%1/game.html?server=1").arg(portal) << QStringLiteral("next");
    QTest::newRow("by script, maximised") << QStringLiteral("document.getElementById('server2').click()")
                                          << QStringLiteral("http://%1/game.html?server=2&windowsize=max").arg(portal)
                                          << QStringLiteral("next");
    QTest::newRow("from a frame")
        << QStringLiteral("document.getElementById('frame').contentDocument.getElementById('quick').click()")
        << QStringLiteral("http://%1/game.html?server=5").arg(portal) << QStringLiteral("next");
    QTest::newRow("partner game page") << QStringLiteral("document.getElementById('partner').click()")
                                       << QStringLiteral("http://%1/playgame_1.html?server=3").arg(partner)
                                       << QStringLiteral("next");
    QTest::newRow("portal game page") << QStringLiteral("document.getElementById('portalgame').click()")
                                      << QStringLiteral("http://%1/index_game.html?server=4").arg(portal)
                                      << QStringLiteral("next");
}

// Every row starts at the portal; the rows after the first come back to it
// through the game window, and the same game window takes every game.
void TestPortalHandOff::handOff()
{
    QFETCH(QString, click);
    QFETCH(QString, gameUrl);
    QFETCH(QString, gameElement);

    LauncherWindow *launcher = m_client->launcher;

    LauncherPage *portal = m_client->portal;
    GameWindow *game = m_client->game;
    // The first row finds the launcher already shown; each later row finds the game window from
    // the row before and goes back first.
    if (!launcher->isVisible())
        backToPortal();
    QVERIFY(m_client->portalShown());
    // After the previous hand-off the page was discarded, so it must be active again before the
    // click.
    QCOMPARE(portal->browser()->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);

    e2e::evaluate(portal->browser(), click);

    QTRY_VERIFY_WITH_TIMEOUT(game->isVisible(), 10000);
    QVERIFY(!launcher->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(game->browser()->location(), gameUrl, 10000);
    QVERIFY(e2e::waitForElement(game->browser(), gameElement));
    // After a hand-off the launcher's browser is left on about:blank.
    QTRY_COMPARE(portal->browser()->location(), QStringLiteral("about:blank"));
    // Behind the game window the launcher's page gives its page process back.
    QTRY_COMPARE(portal->browser()->page()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded);
}

void TestPortalHandOff::backToPortal()
{
    // A failed check here returns from this helper only; handOff's own portalShown check comes
    // after it.
    QVERIFY(e2e::clickButton(m_client->game, "backButton"));
    QTRY_VERIFY(m_client->launcher->isVisible());
    QVERIFY(!m_client->game->isVisible());
}

LORVANE_E2E_MAIN(TestPortalHandOff)
#include "tst_portalhandoff.moc"
