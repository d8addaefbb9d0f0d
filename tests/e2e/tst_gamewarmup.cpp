// Before the first game the game window rehearses its first showing off screen,
// in the real client with the real engine against the demo site: nobody sees it,
// it takes nothing from the launcher, and a game that comes while it runs is
// shown as any other, without the rehearsal's sample.
#include "clientfixture.h"

#include "base/webaddress.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

// Watches every event the application delivers while a client starts.
class WarmUpWatcher : public QObject
{
public:
    explicit WarmUpWatcher(GameWindow *game)
        : m_game(game)
    {
        qApp->installEventFilter(this);
    }
    ~WarmUpWatcher() override { qApp->removeEventFilter(this); }

    bool rehearsed = false;
    bool gameOnScreen = false;
    bool gameHadKeyboard = false;
    // The window was on screen with its page's view while the page was still
    // the blank one, whose last frame may be the rehearsal's sample.
    bool blankViewShown = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_game && event->type() == QEvent::Show && m_game->testAttribute(Qt::WA_DontShowOnScreen))
            rehearsed = true;
        const QWindow *window = m_game->windowHandle();
        if (window && window->isExposed())
            gameOnScreen = true;
        if (window && QGuiApplication::focusWindow() == window)
            gameHadKeyboard = true;
        if (window && window->isExposed() && m_game->browser()->isVisible()
            && lorvane::isBlankLocation(m_game->browser()->location()))
            blankViewShown = true;
        return false;
    }

private:
    GameWindow *const m_game;
};

bool rehearsing(GameWindow *game)
{
    return game->isVisible() && game->testAttribute(Qt::WA_DontShowOnScreen);
}

}

class GameWarmUpTest : public QObject
{
    Q_OBJECT
private slots:
    void rehearsalIsNeverSeen();
    void gameDuringRehearsal();
};

void GameWarmUpTest::rehearsalIsNeverSeen()
{
    e2e::TestClient client;
    WarmUpWatcher watcher(client.game);
    QVERIFY(client.portalShown());
    QTRY_VERIFY_WITH_TIMEOUT(watcher.rehearsed, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!client.game->isVisible(), 5000);
    QVERIFY(!client.game->testAttribute(Qt::WA_DontShowOnScreen));
    QVERIFY(!watcher.gameOnScreen);
    QVERIFY(!watcher.gameHadKeyboard);
    // The page is left blank and empty for the first game.
    QCOMPARE(client.game->browser()->location(), QStringLiteral("about:blank"));
    QCOMPARE(e2e::evaluate(client.game->browser(), QStringLiteral("document.body.innerHTML")).toString(), QString());

    e2e::evaluate(client.portal->browser(), QStringLiteral("document.getElementById('server1').click()"));
    QVERIFY(QTest::qWaitForWindowExposed(client.game, 10000));
    QVERIFY(e2e::waitForElement(client.game->browser(), QStringLiteral("next")));
    QTRY_VERIFY(client.game->browser()->isVisible());
}

void GameWarmUpTest::gameDuringRehearsal()
{
    e2e::TestClient client;
    WarmUpWatcher watcher(client.game);
    QVERIFY(client.portalShown());
    QTRY_VERIFY_WITH_TIMEOUT(rehearsing(client.game), 15000);

    e2e::evaluate(client.portal->browser(), QStringLiteral("document.getElementById('server1').click()"));
    QVERIFY(QTest::qWaitForWindowExposed(client.game, 10000));
    QVERIFY(!client.game->testAttribute(Qt::WA_DontShowOnScreen));
    QVERIFY(e2e::waitForElement(client.game->browser(), QStringLiteral("next")));
    QTRY_VERIFY(client.game->browser()->isVisible());
    QVERIFY(!watcher.blankViewShown);
    // The rehearsal's end left nothing behind that hides the window again.
    QTest::qWait(700);
    QVERIFY(client.game->isVisible());
    QVERIFY(client.game->windowHandle()->isExposed());
}

LORVANE_E2E_MAIN(GameWarmUpTest)
#include "tst_gamewarmup.moc"
