// Pages that cannot be shown never strand the player: a page whose process
// ends comes back by itself, a page that keeps crashing or cannot load gets the
// client's own view, which retries by itself and by its button, and a server's
// own error page is shown until the server answers again.
#include "tests/e2e/clientfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEnginePage>

#include <csignal>

using namespace e2e;

class PageRecoveryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestClient> client;

    static QWidget *errorView(QWidget *window) { return window->findChild<QWidget *>(QStringLiteral("pageError")); }
    static bool errorShown(QWidget *window) { return errorView(window) && errorView(window)->isVisible(); }
    static QString errorCause(QWidget *window)
    {
        return errorView(window)->findChild<QLabel *>(QStringLiteral("cause"))->text();
    }

    // Ends the page's process as an out-of-memory kill would.
    static bool killPage(WebBrowser *browser)
    {
        QSignalSpy ended(browser->page(), &QWebEnginePage::renderProcessTerminated);
        const qint64 pid = browser->page()->renderProcessPid();
        return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0 && (!ended.isEmpty() || ended.wait(10000));
    }

    bool portalBack() const { return client->portalShown(20000); }
    bool gameBack() const { return waitForElement(client->game->browser(), QStringLiteral("stage"), 20000); }

private slots:
    void cleanup() { client.reset(); }

    void crashedPagesComeBack()
    {
        client = std::make_unique<TestClient>();
        QVERIFY(client->portalShown());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(u"^页面进程结束：killed ")));
        QVERIFY(killPage(client->portal->browser()));
        QVERIFY(portalBack());

        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(gameBack());
        QVERIFY(killPage(client->game->browser()));
        QVERIFY(gameBack());
        QVERIFY(!errorShown(client->game));
    }

    // The third end within a minute waits for the player.
    void aPageThatKeepsCrashing()
    {
        client = std::make_unique<TestClient>();
        QVERIFY(client->portalShown());
        for (int crash = 1; crash <= 2; ++crash) {
            QVERIFY(killPage(client->portal->browser()));
            QVERIFY2(portalBack(), qPrintable(QString::number(crash)));
        }
        QVERIFY(killPage(client->portal->browser()));
        QTRY_VERIFY(errorShown(client->launcher));
        QCOMPARE(errorCause(client->launcher), QStringLiteral(u"页面多次意外退出"));
        QTest::qWait(500);
        QVERIFY(errorShown(client->launcher));

        e2e::clickWidget(errorView(client->launcher)->findChild<QPushButton *>(QStringLiteral("retry")));
        QVERIFY(portalBack());
        QTRY_VERIFY(!errorShown(client->launcher));
    }

    // Started with the portal down: the client's view, then the portal by itself
    // once it is up, within the first intervals of the back-off.
    void portalDownThenUp()
    {
        client = std::make_unique<TestClient>(false);
        QVERIFY(QTest::qWaitForWindowExposed(client->launcher));
        QTRY_VERIFY_WITH_TIMEOUT(errorShown(client->launcher), 15000);
        QCOMPARE(errorCause(client->launcher), QStringLiteral(u"无法连接服务器"));
        QVERIFY(client->server.listen());
        QVERIFY(portalBack());
        QTRY_VERIFY(!errorShown(client->launcher));
    }

    // The demo site's 503 carries a page of its own: it is shown as sent, never
    // taken for a navigation, and F5 asks for it again; once the server answers
    // again (asked in the background) the game comes by itself.
    void serverErrorPageOnTheGamePage()
    {
        client = std::make_unique<TestClient>();
        QVERIFY(client->portalShown());
        const auto gameAsked = [this] {
            const QList<DemoServer::Request> &requests = client->server.requests();
            return std::count_if(requests.cbegin(), requests.cend(),
                                 [](const DemoServer::Request &r) { return r.target.startsWith("/game.html"); });
        };
        client->server.setUnavailable("/game.html");
        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(waitForScript(client->game->browser(), QStringLiteral("document.body && document.body.innerText === '503'")));
        QVERIFY(client->game->isVisible());
        QVERIFY(!errorShown(client->game));

        const qsizetype before = gameAsked();
        e2e::pressKey(client->game, Qt::Key_F5);
        QTRY_VERIFY(gameAsked() > before);
        client->server.setUnavailable({});
        QVERIFY(gameBack());
        QVERIFY(!errorShown(client->game));

        // The back button still leads to the launcher.
        QVERIFY(clickButton(client->game, "backButton"));
        QVERIFY(portalBack());
    }
};

LORVANE_E2E_MAIN(PageRecoveryTest)
#include "tst_pagerecovery.moc"
