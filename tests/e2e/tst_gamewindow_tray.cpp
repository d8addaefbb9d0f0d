// The game window's tray icon and balloons through stand-ins for a desktop's
// notification area on the test's session bus, its tips from the page bridge,
// and the exit with its confirmation.
#include "tests/e2e/clientfixture.h"
#include "tests/e2e/traystandin.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpSocket>

using namespace e2e;

namespace {

const QString HiddenTitle = QStringLiteral(u"游戏已经最小化");
const QString HiddenText = QStringLiteral(u"恢复请双击右下角游戏图标。");

}

Q_DECLARE_METATYPE(e2e::Notification)

namespace e2e {
char *toString(const Notification &n)
{
    return QTest::toString(QStringLiteral("{%1 | %2 | %3}").arg(n.appIcon, n.summary, n.body));
}
}

class GameTrayTest : public QObject
{
    Q_OBJECT

    e2e::TrayStandIn tray;
    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;
    QTcpSocket bridgePage;

    QString item() const { return tray.items().value(0); }
    qsizetype balloons() const { return tray.notifications().size(); }
    e2e::Notification lastBalloon() const { return tray.notifications().value(balloons() - 1); }

    void click(const char *button) { QVERIFY2(clickButton(game, button), button); }

    // Sends one request as a page would and waits for the balloon it shows.
    bool showTip(const QString &request)
    {
        const qsizetype before = balloons();
        bridgePage.write(commandBytes(request));
        return QTest::qWaitFor([&] { return balloons() > before; }, 10000);
    }

    // F9 through the game window's window object, as the window system delivers
    // it; the window acts once the key is delivered.
    void pressF9()
    {
        const bool wasVisible = game->isVisible();
        pressKey(game, Qt::Key_F9);
        QTRY_VERIFY(game->isVisible() != wasVisible);
    }

    QAction *menuEntry(const QString &text) const
    {
        for (QAction *action : game->trayIcon()->contextMenu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tray.start());
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
        game->show();
        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QVERIFY(e2e::waitForElement(game->browser(), QStringLiteral("stage")));
        QVERIFY(e2e::gamePageDraws(game));
        bridgePage.connectToHost(QHostAddress::LocalHost, game->bridge()->port());
        QVERIFY(bridgePage.waitForConnected(5000));
    }

    void cleanupTestCase() { client.reset(); }

    void iconInTheTray()
    {
        QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());
        QTRY_COMPARE(tray.items().size(), 1);
        QCOMPARE(tray.itemProperty(item(), QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        QCOMPARE(tray.itemProperty(item(), QStringLiteral("Title")).toString(), QStringLiteral("Lorvane"));
        QVERIFY(!tray.itemIconSizes(item()).isEmpty());
        QVERIFY(menuEntry(QStringLiteral(u"显示游戏窗口")));
        QVERIFY(menuEntry(QStringLiteral(u"退出游戏")));
    }

    void hideAndShow_data()
    {
        QTest::addColumn<QString>("hideBy");
        QTest::addColumn<QString>("showBy");
        QTest::newRow("F9, F9") << "F9" << "F9";
        QTest::newRow("button, tray icon") << "button" << "tray icon";
        QTest::newRow("F9, menu entry") << "F9" << "menu";
    }

    void hideAndShow()
    {
        QFETCH(QString, hideBy);
        QFETCH(QString, showBy);
        const qsizetype before = balloons();
        const lorvane::BalloonIcon icon = game->tip().icon();
        if (hideBy == QLatin1String("F9"))
            pressF9();
        else
            click("trayButton");
        QVERIFY(!game->isVisible());
        QVERIFY(game->trayIcon()->isVisible());
        QTRY_COMPARE(balloons(), before + 1);
        QCOMPARE(lastBalloon().summary, HiddenTitle);
        QCOMPARE(lastBalloon().body, HiddenText);
        QCOMPARE(game->tip().icon(), icon);

        if (showBy == QLatin1String("F9"))
            pressF9();
        else if (showBy == QLatin1String("menu"))
            menuEntry(QStringLiteral(u"显示游戏窗口"))->trigger();
        else
            tray.activate(item());
        QTRY_VERIFY(game->isVisible());
        QCOMPARE(balloons(), before + 1);
    }

    // A second hide finds the window hidden and shows no balloon: the next one
    // to arrive is the page's.
    void noBalloonWhenAlreadyHidden()
    {
        const qsizetype before = balloons();
        game->hideToTray();
        QTRY_COMPARE(balloons(), before + 1);
        game->hideToTray();
        QVERIFY(showTip(QStringLiteral("showTip#next#one#1")));
        QCOMPARE(balloons(), before + 2);
        QCOMPARE(lastBalloon().summary, QStringLiteral("next"));
        game->showFromTray();
        QVERIFY(game->isVisible());
    }

    // Each row's requests are sent one after the other; the balloon of the last
    // one is looked at.
    void tipsFromThePage_data()
    {
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<e2e::Notification>("balloon");
        const QString longTitle(70, QLatin1Char('T'));
        const QString longText(300, QLatin1Char('x'));
        QTest::newRow("no icon") << QStringList{"showTip#Title#Text#0"} << e2e::Notification{"", "Title", "Text"};
        QTest::newRow("information") << QStringList{"showTip#A#B#1"} << e2e::Notification{"dialog-information", "A", "B"};
        QTest::newRow("warning") << QStringList{"showTip#A#B#2"} << e2e::Notification{"dialog-warning", "A", "B"};
        QTest::newRow("error") << QStringList{"showTip#A#B#3"} << e2e::Notification{"dialog-error", "A", "B"};
        QTest::newRow("quoted text") << QStringList{"showTip#\"Hello there\"#\"See you\"#1"}
                                     << e2e::Notification{"dialog-information", "Hello there", "See you"};
        QTest::newRow("another number keeps the icon")
            << QStringList{"showTip#A#B#2", "showTip#C#D#9"} << e2e::Notification{"dialog-warning", "C", "D"};
        QTest::newRow("what the tray takes")
            << QStringList{"showTip#" + longTitle + "#" + longText + "#1"}
            << e2e::Notification{"dialog-information", longTitle.left(63), longText.left(255)};
    }

    void tipsFromThePage()
    {
        QFETCH(QStringList, requests);
        QFETCH(e2e::Notification, balloon);
        for (const QString &request : requests)
            QVERIFY2(showTip(request), qPrintable(request));
        QCOMPARE(lastBalloon(), balloon);
    }

    // The hiding balloon brings its own title and text, and the icon of the
    // page's last tip.
    void hidingKeepsTheTipsIcon()
    {
        QVERIFY(showTip(QStringLiteral("showTip#A#B#3")));
        pressF9();
        QVERIFY(!game->isVisible());
        QTRY_COMPARE(lastBalloon(), (e2e::Notification{"dialog-error", HiddenTitle, HiddenText}));
        pressF9();
        QVERIFY(game->isVisible());
    }

    // The page has F9 before the window hides: a game may use the key as well.
    void f9ReachesThePageFirst()
    {
        e2e::evaluate(game->browser(), QStringLiteral("lorvaneLog.keys = []"));
        pressF9();
        QTRY_VERIFY(e2e::evaluate(game->browser(), QStringLiteral("lorvaneLog.keys")).toStringList().contains(QStringLiteral("F9")));
        pressF9();
    }

    // Holding F9 down toggles the window on every repeat.
    void f9AutoRepeatToggles()
    {
        QVERIFY(game->isVisible());
        const qsizetype before = balloons();
        for (bool visibleAfter : {false, true, false, true}) {
            QTest::simulateEvent(game->windowHandle(), true, Qt::Key_F9, Qt::NoModifier, QString(), true);
            QTRY_COMPARE(game->isVisible(), visibleAfter);
        }
        QTest::simulateEvent(game->windowHandle(), false, Qt::Key_F9, Qt::NoModifier, QString(), false);
        QTRY_COMPARE(balloons(), before + 2);
    }

    // A minimised window counts as shown: hiding takes it off the taskbar too.
    void hidingAMinimisedWindow()
    {
        const qsizetype before = balloons();
        click("minimiseButton");
        QVERIFY(game->isMinimized());
        game->hideToTray();
        QVERIFY(!game->isVisible());
        QTRY_COMPARE(balloons(), before + 1);
        QCOMPARE(lastBalloon().summary, HiddenTitle);
        game->showFromTray();
        QVERIFY(game->isVisible());
        game->showNormal();
        game->setWindowMode(GameWindow::Mode::Normal);
    }

    // The exit confirmation answers its own keys: F9 there leaves the window alone.
    void f9InTheExitConfirmation()
    {
        bool visibleWhileAsked = false;
        auto *poll = new QTimer(qApp);
        connect(poll, &QTimer::timeout, poll, [poll, &visibleWhileAsked, this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->deleteLater();
            QTest::keyClick(box->windowHandle(), Qt::Key_F9);
            QCoreApplication::processEvents();
            visibleWhileAsked = game->isVisible();
            box->button(QMessageBox::No)->click();
        });
        poll->start(10);
        click("exitButton");
        QVERIFY(visibleWhileAsked);
        QVERIFY(game->isVisible());
    }

    // Back from the taskbar by the tray icon the platform maximises the window;
    // the window's own mode stays.
    void minimisedComesBackMaximised()
    {
        game->setWindowMode(GameWindow::Mode::Normal);
        click("minimiseButton");
        QVERIFY(game->isMinimized());
        tray.activate(item());
        QTRY_VERIFY(game->windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(!game->isMinimized());
        QVERIFY(!game->maximised());
        game->setWindowMode(GameWindow::Mode::Normal);
        QVERIFY(!game->windowState().testFlag(Qt::WindowMaximized));
    }

    void exitAnsweredNo()
    {
        const QString location = game->browser()->location();
        BoxSeen seen;
        answerNextBox(QMessageBox::No, &seen);
        click("exitButton");
        QCOMPARE(seen.text, QStringLiteral(u"亲，确定要退出游戏吗？"));
        QCOMPARE(seen.title, QStringLiteral(u"呜呜呜。。。"));
        QCOMPARE(seen.owner, game);
        QVERIFY(game->isVisible());
        QVERIFY(game->trayIcon()->isVisible());
        QVERIFY(game->bridge()->isActive());
        QCOMPARE(game->browser()->location(), location);
    }

    // Last: the run ends, as main() would see it.
    void exitAnsweredYes()
    {
        BoxSeen seen;
        answerNextBox(QMessageBox::Yes, &seen);
        QTimer::singleShot(0, game, [this] { click("exitButton"); });
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(-1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(seen.owner, game);
        QVERIFY(!game->isVisible());
        QVERIFY(!game->trayIcon()->isVisible());
        QVERIFY(!game->bridge()->isActive());
        QTRY_COMPARE(bridgePage.state(), QAbstractSocket::UnconnectedState);
    }
};

LORVANE_E2E_MAIN(GameTrayTest)
#include "moc_traystandin.cpp"
#include "tst_gamewindow_tray.moc"
