// The game window with the real engine and the demo game page: the title in the
// bar, the key contract of its application-wide filter, right-button presses,
// and the return to the launcher with a later hand-off.
#include "tests/e2e/clientfixture.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QSystemTrayIcon>
#include <QWebEngineHistory>

using namespace e2e;

namespace {

// Waits until the spy has caught count signals in all, those caught while the
// test was waiting for something else included.
bool caught(QSignalSpy &spy, qsizetype count = 1)
{
    return QTest::qWaitFor([&] { return spy.count() >= count; }, 15000);
}

// The key presses a widget is handed.
class KeyRecorder : public QObject
{
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
};

}

class GamePageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;
    WebBrowser *browser = nullptr;

    QString title() const { return game->findChild<QLabel *>(QStringLiteral("title"))->text(); }
    QVariant page(const QString &script) const { return e2e::evaluate(browser, script); }
    QStringList keysSeen() const { return page(QStringLiteral("lorvaneLog.keys")).toStringList(); }

    // The game page has loaded, has the keyboard and its scripts listen. The
    // test activates the window as the user's click would on a display without
    // a window manager; the window itself gives its page the focus. A page just
    // loaded may not take input before it is drawn, so a Shift press, which the
    // key tests leave out, is repeated until the page sees one.
    bool gameReady() const
    {
        if (!game->isActiveWindow())
            game->activateWindow();
        return QTest::qWaitFor(
                   [this] {
                       return game->isActiveWindow() && browser->focusProxy()->hasFocus()
                           && page(QStringLiteral("document.readyState === 'complete' && !!window.lorvaneLog "
                                                  "&& document.hasFocus()")).toBool();
                   },
                   15000)
            && QTest::qWaitFor(
                   [this] {
                       pressKey(game, Qt::Key_Shift);
                       return keysSeen().contains(QStringLiteral("Shift"));
                   },
                   15000);
    }

    // Opens a game as the launcher's hand-off does and waits for its page.
    void openGame(const QString &url)
    {
        game->show();
        client->client->showGame(url);
        QVERIFY(gameReady());
        QVERIFY(e2e::gamePageDraws(game));
    }

    void click(const char *button) { QVERIFY2(clickButton(game, button), button); }


    // Presses a key in the game page, then one more, and waits until the page
    // has seen that one: every key before it has been through the page and the
    // engine by then. The keys the page saw, the last one and the modifiers
    // pressed on their own left out.
    QStringList pressInPage(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        const qsizetype before = keysSeen().size();
        pressKey(game, key, modifiers);
        pressKey(game, Qt::Key_Z);
        // One reading per look: keys still arrive between two readings.
        QStringList seen;
        if (!QTest::qWaitFor(
                [&] {
                    seen = keysSeen();
                    return seen.size() > before && seen.endsWith(QStringLiteral("z"));
                },
                10000))
            return {QStringLiteral("(no key reached the page)")};
        seen = seen.mid(before);
        seen.removeLast();
        seen.removeIf([](const QString &key) {
            return key == QLatin1String("Control") || key == QLatin1String("Shift") || key == QLatin1String("Alt");
        });
        return seen;
    }

private slots:
    void initTestCase()
    {
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
        browser = game->browser();
    }

    void cleanupTestCase() { client.reset(); }

    // Before any game the window ignores its page's completion; from the first
    // game on, every completion puts the page's title into the bar.
    void titleOnlyOnceAGameIsOpen()
    {
        const QString designed(7, QLatin1Char(' '));
        QCOMPARE(title(), designed);
        QSignalSpy complete(browser, &WebBrowser::documentLoaded);
        browser->navigate(gameAddress("?server=0"));
        QVERIFY(complete.wait(15000));
        // A title read would have come back before this script's result.
        QCOMPARE(page(QStringLiteral("document.title")).toString(), QStringLiteral(u"Lorvane 一区 烈焰山"));
        QCOMPARE(title(), designed);

        openGame(gameAddress("?server=1"));
        QTRY_COMPARE(title(), QStringLiteral(u"Lorvane 一区 烈焰山"));
    }

    void keysReachThePage_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("seen");
        QTest::newRow("letter") << Qt::Key_A << Qt::KeyboardModifiers() << "a";
        QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers() << "Enter";
        QTest::newRow("Escape") << Qt::Key_Escape << Qt::KeyboardModifiers() << "Escape";
        QTest::newRow("Backspace") << Qt::Key_Backspace << Qt::KeyboardModifiers() << "Backspace";
        QTest::newRow("Left") << Qt::Key_Left << Qt::KeyboardModifiers() << "ArrowLeft";
        QTest::newRow("Alt+Right") << Qt::Key_Right << Qt::KeyboardModifiers(Qt::AltModifier) << "ArrowRight";
        QTest::newRow("Ctrl+A") << Qt::Key_A << Qt::KeyboardModifiers(Qt::ControlModifier) << "a";
    }

    void keysReachThePage()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, seen);
        QCOMPARE(pressInPage(key, modifiers), QStringList{seen});
    }

    void clientKeysWithheld_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+N") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+N") << (Qt::ControlModifier | Qt::ShiftModifier);
    }

    void clientKeysWithheld()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QCOMPARE(pressInPage(Qt::Key_N, modifiers), QStringList());
    }

    // Keys a browser would take for moving back or forward reach the page but
    // leave the game where it is; when the page leaves them unused, the engine
    // hands them back to the view's parent, and there they go no further.
    void historyKeysLeaveTheGameAlone()
    {
        QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
        page(QStringLiteral("document.getElementById('next').click()"));
        QVERIFY(caught(loaded));
        QVERIFY(gameReady());
        QVERIFY(browser->history()->canGoBack());
        const QUrl second = browser->url();
        QVERIFY(second.query().contains(QLatin1String("step=2")));

        QSignalSpy started(browser, &QWebEngineView::loadStarted);
        KeyRecorder handedBack;
        game->findChild<QWidget *>(QStringLiteral("pageArea"))->installEventFilter(&handedBack);
        QCOMPARE(pressInPage(Qt::Key_Backspace), QStringList{QStringLiteral("Backspace")});
        QCOMPARE(pressInPage(Qt::Key_Left, Qt::AltModifier), QStringList{QStringLiteral("ArrowLeft")});
        QCOMPARE(pressInPage(Qt::Key_Right, Qt::AltModifier), QStringList{QStringLiteral("ArrowRight")});
        QVERIFY(!started.wait(1000));
        QCOMPARE(browser->url(), second);
        QVERIFY(handedBack.keys.contains(Qt::Key_Z));
        for (int key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right})
            QVERIFY(!handedBack.keys.contains(key));
    }

    void f5ReloadsTheGame_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("F5") << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+F5") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+F5") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void f5ReloadsTheGame()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        page(QStringLiteral("window.beforeReload = true"));
        QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
        pressKey(game, Qt::Key_F5, modifiers);
        QVERIFY(loaded.wait(15000));
        QVERIFY(gameReady());
        QVERIFY(!page(QStringLiteral("window.beforeReload === true")).toBool());
    }

    // An address that merely mentions the blank page counts as blank: F5 leaves
    // it, the bar's reload button reloads it all the same.
    void f5LeavesABlankLocation()
    {
        QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
        browser->navigate(gameAddress("?server=1&from=about:blank"));
        QVERIFY(loaded.wait(15000));
        QVERIFY(game->browser()->location().contains(QLatin1String("about:blank")));

        QSignalSpy started(browser, &QWebEngineView::loadStarted);
        pressKey(game, Qt::Key_F5);
        QVERIFY(!started.wait(1000));

        click("reloadButton");
        QVERIFY(caught(started));
        QVERIFY(caught(loaded, 2));
        QVERIFY(gameReady());
    }

    void rightButtonReachesThePage()
    {
        // Through the window object, as the window system delivers it. Input
        // reaches a freshly loaded page once it has been drawn; until then the
        // engine drops clicks, so the click is repeated until one lands.
        QVERIFY(QTest::qWaitFor([this] {
            QTest::mouseClick(game->windowHandle(), Qt::RightButton, {},
                              browser->focusProxy()->mapTo(game, QPoint(120, 120)));
            return page(QStringLiteral("lorvaneLog.rightDowns")).toInt() > 0;
        }, 15000));
        QTRY_VERIFY(page(QStringLiteral("lorvaneLog.contextMenus")).toInt() > 0);
        QVERIFY(!QApplication::activePopupWidget());
        for (const QMenu *menu : browser->findChildren<QMenu *>())
            QVERIFY(!menu->isVisible());
    }

    // Hiding with no notification area to come back from would strand the player.
    void f9WithoutNotificationAreaMinimises()
    {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("this display has a notification area");
        QTest::ignoreMessage(QtInfoMsg, "隐藏到托盘：没有通知区域，窗口改为最小化");
        pressKey(game, Qt::Key_F9);
        QTRY_VERIFY(game->isMinimized());
        QVERIFY(game->isVisible());
        game->showNormal();
    }

    // A minimise, maximise or close that the window system asks for leaves a
    // trace line.
    void windowSystemCommandsLeaveATrace()
    {
        QWindowStateChangeEvent command(Qt::WindowNoState);
        QSpontaneKeyEvent::setSpontaneous(&command);
        QTest::ignoreMessage(QtInfoMsg, "调试");
        qApp->notify(game, &command); // as delivered from the window system
    }

    // After a return to the launcher the game window's keys still hold: F9 there
    // brings back the game window with its blank page, F5 there does nothing.
    void backThenF9()
    {
        LauncherWindow *launcher = client->launcher;
        LauncherPage *portal = client->portal;
        QSignalSpy portalLoaded(portal->browser(), &QWebEngineView::loadFinished);
        click("backButton");
        QTRY_VERIFY(!game->isVisible());
        QVERIFY(!game->trayIcon()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(launcher));
        QTRY_COMPARE_WITH_TIMEOUT(browser->location(), QStringLiteral("about:blank"), 15000);
        QTRY_COMPARE(title(), QString());
        QVERIFY(caught(portalLoaded));

        QSignalSpy started(portal->browser(), &QWebEngineView::loadStarted);
        pressKey(launcher, Qt::Key_F5);
        pressKey(launcher, Qt::Key_F9);
        QVERIFY(game->isVisible());
        QVERIFY(!game->trayIcon()->isVisible());
        QCOMPARE(browser->location(), QStringLiteral("about:blank"));
        QVERIFY(!started.wait(1000));
    }

    // A later hand-off from the portal reuses the game window and its listener.
    void backThenHandOffReusesTheWindow()
    {
        LauncherWindow *launcher = client->launcher;
        LauncherPage *portal = client->portal;
        QVERIFY(game->bridge()->isActive());
        const quint16 port = game->bridge()->port();
        // The portal shown before is reloaded; its buttons are used once the new one is in.
        QSignalSpy portalLoaded(portal->browser(), &QWebEngineView::loadFinished);
        click("backButton");
        QVERIFY(QTest::qWaitForWindowExposed(launcher));
        QVERIFY(caught(portalLoaded));
        QVERIFY(e2e::waitForElement(portal->browser(), QStringLiteral("server1")));

        e2e::evaluate(portal->browser(), QStringLiteral("document.getElementById('server1').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(game->isVisible(), 15000);
        QVERIFY(!launcher->isVisible());
        QVERIFY(gameReady());
        QVERIFY(game->trayIcon()->isVisible());
        QVERIFY(game->bridge()->isActive());
        QCOMPARE(game->bridge()->port(), port);
        QTRY_VERIFY(!title().trimmed().isEmpty());
    }
};

LORVANE_E2E_MAIN(GamePageTest)
#include "tst_gamewindow_page.moc"
