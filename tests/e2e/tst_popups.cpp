// Windows that pages open: window.open with and without features, a link for a
// new window, the opener relation both ways, the login on the popup's requests,
// the limit, a hand-off from a popup, and a popup whose page's process ends.
#include "tests/e2e/clientfixture.h"

#include "engine/popups.h"
#include "popup/popupwindow.h"

#include <QScreen>

#include <signal.h>

using namespace e2e;

class PopupsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;

    Popups *popups() const { return client->client->popups(); }
    QVariant page(const QString &script) const { return e2e::evaluate(game->browser(), script); }

    static QList<PopupWindow *> popupWindows()
    {
        QList<PopupWindow *> shown;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *popup = qobject_cast<PopupWindow *>(window); popup && popup->isVisible())
                shown << popup;
        }
        return shown;
    }

    bool topUpLoaded(PopupWindow *popup) const
    {
        return e2e::waitForElement(popup->browser(), QStringLiteral("pay"));
    }

    // The game page records what its popups tell it.
    void listenToPopups()
    {
        page(QStringLiteral("window.told = [];"
                            "addEventListener('message', (e) => told.push(JSON.stringify(e.data)))"));
    }

private slots:
    void initTestCase()
    {
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
        game->show();
        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QVERIFY(e2e::waitForElement(game->browser(), QStringLiteral("stage")));
        QVERIFY(e2e::gamePageDraws(game));
        page(QStringLiteral("document.cookie = 'login=alice; max-age=3600; path=/'"));
    }

    void cleanup()
    {
        popups()->closeAll();
        QTRY_VERIFY(popupWindows().isEmpty());
    }

    void cleanupTestCase() { client.reset(); }

    void windowOpen_data()
    {
        QTest::addColumn<QString>("features");
        QTest::addColumn<QSize>("size");
        QTest::newRow("no features") << QString() << QSize(1000, 700);
        QTest::newRow("width and height") << "width=600,height=500" << QSize(600, 500);
    }

    // A popup on the client's profile, centred on the game window, that talks
    // with its opener both ways and is closed by the opener's handle.
    void windowOpen()
    {
        QFETCH(QString, features);
        QFETCH(QSize, size);
        listenToPopups();
        const qsizetype requestsBefore = client->server.requests().size();
        page(QStringLiteral("window.pay = window.open('/topup.html', 'pay', '%1')").arg(features));
        QTRY_COMPARE_WITH_TIMEOUT(popupWindows().size(), 1, 15000);
        PopupWindow *popup = popupWindows().constFirst();
        QVERIFY(topUpLoaded(popup));

        QTRY_COMPARE(popup->windowTitle(), QStringLiteral(u"Lorvane 充值中心"));
        QCOMPARE(popup->size(), size.boundedTo(game->screen()->availableGeometry().size()));
        QVERIFY((popup->frameGeometry().center() - game->frameGeometry().center()).manhattanLength() < 40);
        const auto requests = client->server.requests().mid(requestsBefore);
        const auto topUp = std::find_if(requests.cbegin(), requests.cend(),
                                        [](const DemoServer::Request &r) { return r.target == "/topup.html"; });
        QVERIFY(topUp != requests.cend());
        QVERIFY(topUp->cookie.contains("login=alice"));

        QTRY_VERIFY(page(QStringLiteral("told.some((m) => m.includes('ready') && m.includes('login=alice'))")).toBool());
        page(QStringLiteral("pay.postMessage('ping', location.origin)"));
        QTRY_VERIFY(page(QStringLiteral("told.includes('\"pong\"')")).toBool());
        e2e::evaluate(popup->browser(), QStringLiteral("document.getElementById('pay').click()"));
        QTRY_VERIFY(page(QStringLiteral("told.some((m) => m.includes('topup'))")).toBool());

        page(QStringLiteral("pay.close()"));
        QTRY_VERIFY(popupWindows().isEmpty());
        QTRY_VERIFY(page(QStringLiteral("pay.closed")).toBool());
    }

    // A link for a new window, clicked as the player does; the popup closes itself.
    void linkForANewWindow()
    {
        page(QStringLiteral("const a = document.createElement('a'); a.id = 'news'; a.target = '_blank';"
                            "a.href = '/topup.html'; a.textContent = '新闻';"
                            "a.style = 'position:fixed;left:0;top:0;width:100%;height:100%;display:block';"
                            "document.body.appendChild(a)"));
        // One click, into a page that takes it: a click repeated while the
        // first one's popup is still on its way would open a second.
        QVERIFY(e2e::gamePageDraws(game));
        QWidget *view = game->browser()->focusProxy();
        QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, view->mapTo(game, QPoint(200, 200)));
        QTRY_VERIFY_WITH_TIMEOUT(!popupWindows().isEmpty(), 15000);
        page(QStringLiteral("document.getElementById('news').remove()"));
        PopupWindow *popup = popupWindows().constFirst();
        QVERIFY(topUpLoaded(popup));
        e2e::evaluate(popup->browser(), QStringLiteral("document.getElementById('done').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(popupWindows().isEmpty(), 15000);
    }

    // At most a handful at once: a further one is closed at once.
    void limit()
    {
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(u"^弹出窗口已满，未打开：")));
        page(QStringLiteral("window.opened = []; for (let i = 0; i <= %1; ++i) opened.push(window.open('/topup.html?' + i))")
                 .arg(Popups::MaxPopups));
        QTRY_COMPARE_WITH_TIMEOUT(popupWindows().size(), Popups::MaxPopups, 15000);
        QTRY_VERIFY(page(QStringLiteral("opened.filter((w) => !w || w.closed).length === 1")).toBool());
        QCOMPARE(popups()->count(), Popups::MaxPopups);
    }

    // A popup whose page's process ends closes, with a debug line.
    void processEnds()
    {
        page(QStringLiteral("window.open('/topup.html')"));
        QTRY_COMPARE_WITH_TIMEOUT(popupWindows().size(), 1, 15000);
        PopupWindow *popup = popupWindows().constFirst();
        QVERIFY(topUpLoaded(popup));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(u"^弹出窗口的页面进程结束：")));
        ::kill(popup->browser()->page()->renderProcessPid(), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(popupWindows().isEmpty(), 15000);
        QVERIFY(game->isVisible());
    }

    // A hand-off address reached in a popup of the portal hands the game over as
    // the launcher does, and the popup goes.
    void handOffFromAPopup()
    {
        QVERIFY(clickButton(game, "backButton"));
        QTRY_VERIFY(!game->isVisible());
        QVERIFY(client->portalShown());
        e2e::evaluate(client->portal->browser(), QStringLiteral("window.open('/topup.html')"));
        QTRY_COMPARE_WITH_TIMEOUT(popupWindows().size(), 1, 15000);
        PopupWindow *popup = popupWindows().constFirst();
        QVERIFY(topUpLoaded(popup));
        e2e::evaluate(popup->browser(), QStringLiteral("location.href = 'client://loadgame|%1'")
                                            .arg(gameAddress("?server=2")));
        QTRY_VERIFY_WITH_TIMEOUT(game->isVisible(), 15000);
        QTRY_VERIFY(popupWindows().isEmpty());
        QVERIFY(!client->launcher->isVisible());
        QVERIFY(e2e::waitForScript(game->browser(), QStringLiteral("location.search.includes('server=2')")));
    }
};

LORVANE_E2E_MAIN(PopupsTest)
#include "tst_popups.moc"
