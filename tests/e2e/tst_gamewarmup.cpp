// Before the first game the game window rehearses its first showing off screen,
// in the real client with the real engine against the demo site: nobody sees it,
// its page draws nothing but white, it takes nothing from the launcher, and a
// game that comes while it runs is shown as any other.
#include "clientfixture.h"

#include <QGuiApplication>
#include <QImage>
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

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_game && event->type() == QEvent::Show && m_game->testAttribute(Qt::WA_DontShowOnScreen))
            rehearsed = true;
        const QWindow *window = m_game->windowHandle();
        if (window && window->isExposed())
            gameOnScreen = true;
        if (window && QGuiApplication::focusWindow() == window)
            gameHadKeyboard = true;
        return false;
    }

private:
    GameWindow *const m_game;
};

bool rehearsing(GameWindow *game)
{
    return game->isVisible() && game->testAttribute(Qt::WA_DontShowOnScreen);
}

bool allWhite(const QImage &frame)
{
    const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (pixels.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return !pixels.isNull();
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
    WebBrowser *browser = client.game->browser();
    QVERIFY(client.portalShown());
    QTRY_VERIFY_WITH_TIMEOUT(rehearsing(client.game), 15000);
    // The view's frames while the sample is in the page are the blank page's.
    int sampleFrames = 0;
    while (rehearsing(client.game)) {
        const bool sample = e2e::evaluate(browser, QStringLiteral("document.body.childElementCount > 0")).toBool();
        const QImage frame = browser->grab().toImage();
        if (sample) {
            ++sampleFrames;
            QVERIFY(allWhite(frame));
        }
        QTest::qWait(20);
    }
    QVERIFY(sampleFrames > 0);
    QVERIFY(watcher.rehearsed);
    QTRY_VERIFY_WITH_TIMEOUT(!client.game->isVisible(), 5000);
    QVERIFY(!client.game->testAttribute(Qt::WA_DontShowOnScreen));
    QVERIFY(!watcher.gameOnScreen);
    QVERIFY(!watcher.gameHadKeyboard);
    // The page is left blank and empty for the first game.
    QCOMPARE(browser->location(), QStringLiteral("about:blank"));
    QCOMPARE(e2e::evaluate(browser, QStringLiteral("document.body.innerHTML")).toString(), QString());

    QVERIFY(e2e::clickElement(client.portal->browser(), QStringLiteral("server1")));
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

    QVERIFY(e2e::clickElement(client.portal->browser(), QStringLiteral("server1")));
    QVERIFY(QTest::qWaitForWindowExposed(client.game, 10000));
    QVERIFY(!client.game->testAttribute(Qt::WA_DontShowOnScreen));
    QVERIFY(e2e::waitForElement(client.game->browser(), QStringLiteral("next")));
    QTRY_VERIFY(client.game->browser()->isVisible());
    // The rehearsal's end left nothing behind that hides the window again.
    QTest::qWait(700);
    QVERIFY(client.game->isVisible());
    QVERIFY(client.game->windowHandle()->isExposed());
}

LORVANE_E2E_MAIN(GameWarmUpTest)
#include "tst_gamewarmup.moc"
