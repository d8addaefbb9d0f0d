// What a game page asks of its browser beyond navigation: the screen (from a
// click, and F11), sound that follows the window, zoom keys, and closing its
// window; the portal's page is refused the screen and cannot close the launcher.
#include "tests/e2e/clientfixture.h"

#include "browser/pagesound.h"

#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSystemTrayIcon>

using namespace e2e;

namespace {

// A page-wide button that asks for the screen, focused, for a press as the player's.
const char FullScreenButton[] = R"JS({
    document.getElementById('fill')?.remove();
    window.fullScreenAnswer = 'none';
    const b = document.createElement('button');
    b.id = 'fill';
    b.style = 'position:fixed;left:0;top:0;width:100%;height:100%;opacity:0.01;z-index:2147483647';
    b.onclick = () => document.documentElement.requestFullscreen()
        .then(() => { fullScreenAnswer = 'granted'; }, () => { fullScreenAnswer = 'refused'; });
    document.body.appendChild(b);
    b.focus();
})JS";

}

class GameBrowsingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;
    WebBrowser *browser = nullptr;

    QVariant page(const QString &script) const { return e2e::evaluate(browser, script); }

    // Presses the page-wide button (Space, as a player's key press clicks a
    // focused button) until the page has answered; a page still on its way gets
    // the button once it is there.
    static QString askForTheScreen(WebBrowser *view)
    {
        QWidget *window = view->window();
        view->setFocus();
        const auto answer = [view] { return e2e::evaluate(view, QStringLiteral("window.fullScreenAnswer")).toString(); };
        QTest::qWaitFor([&] {
            if (!e2e::evaluate(view, QStringLiteral("document.activeElement && document.activeElement.id === 'fill'")).toBool())
                e2e::evaluate(view, QLatin1String(FullScreenButton));
            e2e::pressKey(window, Qt::Key_Space);
            return QTest::qWaitFor([&] { return answer() == QLatin1String("granted") || answer() == QLatin1String("refused"); }, 1000);
        }, 15000);
        const QString given = answer();
        e2e::evaluate(view, QStringLiteral("document.getElementById('fill').remove()"));
        return given;
    }

    QRect expectedGeometry(bool maximised) const
    {
        return maximised ? game->workArea() : QRect(game->pos(), game->size());
    }

private slots:
    void initTestCase()
    {
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
        browser = game->browser();
        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QVERIFY(gameInFront(game));
        QVERIFY(e2e::gamePageDraws(game));
    }

    void cleanupTestCase() { client.reset(); }

    void fullScreenFromThePage_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }

    // The page fills the screen over the bar; Escape gives back the mode it had.
    void fullScreenFromThePage()
    {
        QFETCH(bool, maximised);
        game->setWindowMode(maximised ? GameWindow::Mode::Maximised : GameWindow::Mode::Normal);
        QVERIFY(gameInFront(game));
        const QRect before = game->geometry();
        QCOMPARE(askForTheScreen(browser), QStringLiteral("granted"));
        QTRY_VERIFY(game->isFullScreen());
        QTRY_COMPARE(game->geometry(), game->screen()->geometry());
        QVERIFY(!game->findChild<QWidget *>(QStringLiteral("bar"))->isVisible());
        QTRY_VERIFY(page(QStringLiteral("!!document.fullscreenElement")).toBool());

        pressKey(game, Qt::Key_Escape);
        QTRY_VERIFY(!game->isFullScreen());
        QTRY_VERIFY(page(QStringLiteral("!document.fullscreenElement")).toBool());
        QCOMPARE(game->maximised(), maximised);
        QTRY_COMPARE(game->geometry(), before);
        QVERIFY(game->findChild<QWidget *>(QStringLiteral("bar"))->isVisible());
    }

    void f11Toggles()
    {
        QVERIFY(gameInFront(game));
        const QRect before = game->geometry();
        pressKey(game, Qt::Key_F11);
        QTRY_VERIFY(game->isFullScreen());
        QTRY_COMPARE(game->geometry(), game->screen()->geometry());
        pressKey(game, Qt::Key_F11);
        QTRY_VERIFY(!game->isFullScreen());
        QTRY_COMPARE(game->geometry(), before);
    }

    void zoomKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<qreal>("factor");
        // One after the other, from 100 %.
        QTest::newRow("Ctrl+plus") << Qt::Key_Plus << 1.1;
        QTest::newRow("Ctrl+= (plus without Shift)") << Qt::Key_Equal << 1.25;
        QTest::newRow("Ctrl+minus") << Qt::Key_Minus << 1.1;
        QTest::newRow("Ctrl+0") << Qt::Key_0 << 1.0;
        QTest::newRow("Ctrl+minus below 100 %") << Qt::Key_Minus << 0.9;
    }

    // The page zooms in the browser's steps and the factor is kept for the
    // next run; the page never sees the keys.
    void zoomKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(qreal, factor);
        QVERIFY(gameInFront(game));
        pressKey(game, key, Qt::ControlModifier);
        QTRY_COMPARE(browser->zoomFactor(), factor);
        QCOMPARE(QSettings().value(QStringLiteral("zoom/game")).toReal(), factor);
    }

    // F5 keeps the zoom.
    void zoomSurvivesAReload()
    {
        QVERIFY(gameInFront(game));
        pressKey(game, Qt::Key_Plus, Qt::ControlModifier);
        const qreal zoomed = browser->zoomFactor();
        QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
        pressKey(game, Qt::Key_F5);
        QVERIFY(loaded.wait(15000));
        QVERIFY(e2e::waitForScript(browser, QStringLiteral("document.readyState === 'complete'")));
        QCOMPARE(browser->zoomFactor(), zoomed);
        QCOMPARE(client->portal->browser()->zoomFactor(), 1.0);
        pressKey(game, Qt::Key_0, Qt::ControlModifier);
        QTRY_COMPARE(browser->zoomFactor(), 1.0);
    }

    // window.close() from the game page asks as the exit button does.
    void windowCloseAsksFirst()
    {
        QVERIFY(gameInFront(game));
        e2e::BoxSeen seen;
        e2e::answerNextBox(QMessageBox::No, &seen);
        page(QStringLiteral("window.close()"));
        QTRY_VERIFY_WITH_TIMEOUT(seen.shown, 15000);
        QCOMPARE(seen.text, QStringLiteral(u"亲，确定要退出游戏吗？"));
        QVERIFY(game->isVisible());
    }

    // Last of the game window's cases: without a window manager a window once
    // minimised is not made active again.
    // The game is muted while hidden or minimised and when the player mutes it
    // from the tray; the choice is kept.
    void soundFollowsTheWindow()
    {
        QWebEnginePage *gamePage = browser->page();
        QVERIFY(gameInFront(game));
        QVERIFY(!gamePage->isAudioMuted());
        game->hideToTray();
        QVERIFY(gamePage->isAudioMuted());
        game->showFromTray();
        QVERIFY(!gamePage->isAudioMuted());
        QVERIFY(clickButton(game, "minimiseButton"));
        QTRY_VERIFY(gamePage->isAudioMuted());
        game->showNormal();
        game->setWindowMode(GameWindow::Mode::Normal);
        QTRY_VERIFY(!gamePage->isAudioMuted());

        auto *mute = game->trayIcon()->contextMenu()->findChild<QAction *>(QStringLiteral("muteEntry"));
        QVERIFY(mute);
        QCOMPARE(mute->text(), QStringLiteral(u"静音"));
        mute->trigger();
        QVERIFY(gamePage->isAudioMuted());
        QCOMPARE(QSettings().value(QStringLiteral("sound/muted")).toBool(), true);
        game->hideToTray();
        game->showFromTray();
        QVERIFY(gamePage->isAudioMuted());
        mute->trigger();
        QVERIFY(!gamePage->isAudioMuted());
        QCOMPARE(QSettings().value(QStringLiteral("sound/muted")).toBool(), false);
    }

    // The launcher has a fixed size: its page is refused the screen, and cannot
    // close the client's main window.
    void thePortalKeepsItsWindow()
    {
        QVERIFY(clickButton(game, "backButton"));
        QTRY_VERIFY(!game->isVisible());
        QVERIFY(client->portalShown());
        LauncherWindow *launcher = client->launcher;
        LauncherPage *portal = client->portal;
        launcher->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(launcher));
        QCOMPARE(askForTheScreen(portal->browser()), QStringLiteral("refused"));
        QVERIFY(!launcher->isFullScreen());
        e2e::evaluate(portal->browser(), QStringLiteral("window.close()"));
        QTest::qWait(500);
        QVERIFY(launcher->isVisible());
    }
};

LORVANE_E2E_MAIN(GameBrowsingTest)
#include "tst_gamewindow_browsing.moc"
