// The client's keys F5 and F9 as the window system delivers them, wherever the
// keyboard is: the game page, the game window without a focused page, an open
// box (the exit confirmation, a page's dialog, the clear-cache question) and the
// launcher after a return. For each: did the page see the key, did the window act.
#include "tests/e2e/clientfixture.h"
#include "tests/e2e/traystandin.h"

#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>

using namespace e2e;

namespace {

// A key the window waits on for the page has been acted on by then.
constexpr int SettleMs = 600;

QString keyName(Qt::Key key)
{
    return key == Qt::Key_F5 ? QStringLiteral("F5") : QStringLiteral("F9");
}

}

class GameKeysTest : public QObject
{
    Q_OBJECT

    // F9 hides to a notification area; without one it would minimise.
    e2e::TrayStandIn tray;
    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;
    WebBrowser *browser = nullptr;

    QVariant page(const QString &script) const { return e2e::evaluate(browser, script); }

    // Presses the key in the box that opening shows, while it is open, then
    // closes the box; opening returns once the box is closed.
    void pressInBox(Qt::Key key, const std::function<void()> &opening)
    {
        auto *poll = new QTimer(qApp);
        bool pressed = false;
        connect(poll, &QTimer::timeout, poll, [poll, key, &pressed] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            poll->deleteLater();
            QTest::keyClick(box->windowHandle(), key);
            QTest::qWait(SettleMs);
            pressed = true;
            box->close();
        });
        poll->start(20);
        opening();
        QTRY_VERIFY_WITH_TIMEOUT(pressed, 15000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The keys the page sees, kept in its session storage, which outlives a reload.
    void recordPageKeys() const
    {
        page(QStringLiteral("sessionStorage.setItem('keys', '');"
                            "addEventListener('keydown', (e) => sessionStorage.setItem('keys', "
                            "sessionStorage.getItem('keys') + ' ' + e.key))"));
    }

    bool pageSaw(Qt::Key key) const
    {
        return page(QStringLiteral("sessionStorage.getItem('keys').split(' ').includes('%1')").arg(keyName(key))).toBool();
    }

    // The colour the screen shows in the middle of the game's page area.
    QColor pageAreaOnScreen() const
    {
        const auto *area = game->findChild<QWidget *>(QStringLiteral("pageArea"));
        const QPoint centre = area->mapToGlobal(area->rect().center());
        return game->screen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tray.start());
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
        browser = game->browser();
        game->show();
        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QVERIFY(gameInFront(game));
        QVERIFY(e2e::gamePageDraws(game));
    }

    void cleanupTestCase() { client.reset(); }

    void keysInTheGameWindow_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("pageSees");
        QTest::addColumn<bool>("windowActs");
        QTest::newRow("F5 in the page") << "page" << Qt::Key_F5 << true << true;
        QTest::newRow("F9 in the page") << "page" << Qt::Key_F9 << true << true;
        QTest::newRow("F5, no focused page") << "window" << Qt::Key_F5 << false << true;
        QTest::newRow("F9, no focused page") << "window" << Qt::Key_F9 << false << true;
        QTest::newRow("F5 in the exit box") << "exit box" << Qt::Key_F5 << false << false;
        QTest::newRow("F9 in the exit box") << "exit box" << Qt::Key_F9 << false << false;
        QTest::newRow("F5 in a page's alert") << "alert" << Qt::Key_F5 << false << false;
        QTest::newRow("F9 in a page's confirm") << "confirm" << Qt::Key_F9 << false << false;
    }

    void keysInTheGameWindow()
    {
        QFETCH(QString, place);
        QFETCH(Qt::Key, key);
        QFETCH(bool, pageSees);
        QFETCH(bool, windowActs);
        QVERIFY(gameInFront(game));
        recordPageKeys();
        page(QStringLiteral("window.notReloaded = true"));
        QSignalSpy started(browser, &QWebEngineView::loadStarted);

        if (place == QLatin1String("page") || place == QLatin1String("window")) {
            if (place == QLatin1String("window"))
                QApplication::focusWidget()->clearFocus();
            pressKey(game, key);
            QTest::qWait(SettleMs);
        } else if (place == QLatin1String("exit box")) {
            pressInBox(key, [this] { QVERIFY(clickButton(game, "exitButton")); });
        } else {
            pressInBox(key, [this, place] { page(QStringLiteral("setTimeout(() => %1('?'), 0)").arg(place)); });
        }

        // A reload starts a moment after the window acts; hiding is at once.
        const bool acted = key == Qt::Key_F5 ? !started.isEmpty() || started.wait(2000) : !game->isVisible();
        QCOMPARE(acted, windowActs);
        if (key == Qt::Key_F5 && acted)
            QVERIFY(QTest::qWaitFor([this] { return !page(QStringLiteral("window.notReloaded === true")).toBool(); }, 15000));
        QCOMPARE(pageSaw(key), pageSees);
    }

    // Once the player has gone back to the launcher the game window's keys still
    // hold there, but not inside the launcher's clear-cache question; F9 brings
    // the game window back with its blank page, white, never the window's own colour.
    void keysAtTheLauncherAfterAReturn()
    {
        QVERIFY(gameInFront(game));
        QVERIFY(clickButton(game, "backButton"));
        LauncherWindow *launcher = client->launcher;
        LauncherPage *portal = client->portal;
        QTRY_VERIFY(!game->isVisible());
        QVERIFY(client->portalShown());
        launcher->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(launcher));

        QSignalSpy gameStarted(browser, &QWebEngineView::loadStarted);
        QSignalSpy portalStarted(portal->browser(), &QWebEngineView::loadStarted);
        pressInBox(Qt::Key_F9, [launcher] { QVERIFY(clickButton(launcher, "clearCacheButton")); });
        QVERIFY(!game->isVisible());
        pressKey(launcher, Qt::Key_F5);
        QVERIFY(!gameStarted.wait(SettleMs));
        QVERIFY(portalStarted.isEmpty());

        pressKey(launcher, Qt::Key_F9);
        QTRY_VERIFY(game->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QTRY_COMPARE(pageAreaOnScreen(), QColor(Qt::white));
        QCOMPARE(browser->location(), QStringLiteral("about:blank"));
    }
};

LORVANE_E2E_MAIN(GameKeysTest)
#include "moc_traystandin.cpp"
#include "tst_gamewindow_keys.moc"
