// The boxes a page asks for and the client's own, read back from the real boxes:
// modal to their window, titled for the player, in Chinese whatever the system's
// language (the suite runs this under LANG=C.UTF-8 and zh_CN.UTF-8). A page's
// leave prompt on the way back to the launcher, and none at a hand-off.
#include "tests/e2e/clientfixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QSystemTrayIcon>

using namespace e2e;

namespace {

const QString GameTitle = QStringLiteral(u"Lorvane 一区 烈焰山");

// What an open box showed.
struct BoxLook
{
    QString title;
    QStringList buttons;
    bool modalToWindow = false;
    QWidget *window = nullptr;
};

BoxLook look(QWidget *box)
{
    BoxLook seen;
    seen.title = box->windowTitle();
    for (const QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().isEmpty())
            seen.buttons << button->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    }
    seen.buttons.sort();
    seen.modalToWindow = box->isModal() && box->parentWidget();
    seen.window = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    return seen;
}

// Waits for the next box, looks at it and presses the button with the given
// text (closes it when empty).
void answerNext(const QString &buttonText, BoxLook *seen, bool *answered)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, buttonText, seen, answered] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        poll->deleteLater();
        *seen = look(box);
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text().startsWith(buttonText) && !buttonText.isEmpty())
                chosen = button;
        }
        if (chosen)
            chosen->click();
        else
            box->close();
        *answered = true;
    });
    poll->start(20);
}

}

class PageBoxesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;
    WebBrowser *browser = nullptr;

    QVariant page(const QString &script) const { return e2e::evaluate(browser, script); }

    // A click into the page as the player's, so that the page may ask for a
    // leave prompt or a file chooser.
    static void clickPage(WebBrowser *view, QPoint at)
    {
        QWindow *window = view->window()->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, view->focusProxy()->mapTo(view->window(), at));
    }

    void openGame(const char *rest)
    {
        game->show();
        client->client->showGame(gameAddress(rest));
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QVERIFY(e2e::waitForScript(browser, QStringLiteral("document.readyState === 'complete' && !!window.lorvaneLog")));
        QTRY_COMPARE(page(QStringLiteral("document.title")).toString(), GameTitle);
        QVERIFY(e2e::gamePageDraws(game));
    }

    // The game page asks before it is left, once the player has used it.
    void addLeavePrompt()
    {
        page(QStringLiteral("addEventListener('beforeunload', (e) => { e.preventDefault(); e.returnValue = ''; })"));
        QVERIFY(QTest::qWaitFor([this] {
            clickPage(browser, QPoint(300, 300));
            return page(QStringLiteral("navigator.userActivation.hasBeenActive")).toBool();
        }, 10000));
    }

private slots:
    void initTestCase()
    {
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
        browser = game->browser();
        openGame("?server=1");
    }

    void cleanupTestCase() { client.reset(); }

    void pageDialogs_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("result");
        QTest::newRow("alert") << "alert('维护通知')" << QStringList{u"确定"_qs} << u"确定"_qs << "undefined";
        QTest::newRow("confirm, OK") << "confirm('确定购买？')" << QStringList{u"取消"_qs, u"确定"_qs} << u"确定"_qs
                                    << "true";
        QTest::newRow("confirm, Cancel") << "confirm('确定购买？')" << QStringList{u"取消"_qs, u"确定"_qs} << u"取消"_qs
                                        << "false";
        QTest::newRow("prompt") << "prompt('角色名', '小明')" << QStringList{u"取消"_qs, u"确定"_qs} << u"确定"_qs
                               << "小明";
    }

    // Titled with the page's title, Chinese buttons, modal to the game window;
    // the page gets the answer.
    void pageDialogs()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, buttons);
        QFETCH(QString, press);
        QFETCH(QString, result);
        BoxLook seen;
        bool answered = false;
        answerNext(press, &seen, &answered);
        page(QStringLiteral("window.answer = 'none'; setTimeout(() => { window.answer = String(%1); }, 0)").arg(script));
        QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
        QCOMPARE(seen.title, GameTitle);
        QCOMPARE(seen.buttons, buttons);
        QVERIFY(seen.modalToWindow);
        QCOMPARE(seen.window, game);
        QTRY_COMPARE(page(QStringLiteral("window.answer")).toString(), result);
    }

    // The client's own questions read 是/否 under their Chinese text.
    void exitQuestionInChinese()
    {
        BoxLook seen;
        bool answered = false;
        answerNext(u"否"_qs, &seen, &answered);
        QVERIFY(clickButton(game, "exitButton"));
        QVERIFY(answered);
        QCOMPARE(seen.title, u"呜呜呜。。。"_qs);
        QCOMPARE(seen.buttons, (QStringList{u"否"_qs, u"是"_qs}));
        QVERIFY(game->isVisible());
    }

    void fileChooserInChinese()
    {
        page(QStringLiteral("const f = document.createElement('input'); f.type = 'file'; f.id = 'file';"
                            "f.style = 'position:fixed;left:0;top:0;width:100%;height:100%;opacity:0';"
                            "document.body.appendChild(f)"));
        // The chooser runs its own loop: it is looked at and closed from within.
        QString cancel;
        QWidget *owner = nullptr;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!chooser || !chooser->isVisible())
                return;
            poll.stop();
            const auto *buttons = chooser->findChild<QDialogButtonBox *>();
            cancel = buttons ? buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')) : QString();
            owner = chooser->parentWidget() ? chooser->parentWidget()->window() : nullptr;
            chooser->reject();
        });
        poll.start(20);
        QVERIFY(QTest::qWaitFor([&] {
            if (poll.isActive())
                clickPage(browser, QPoint(300, 300));
            return QTest::qWaitFor([&] { return !poll.isActive(); }, 1000);
        }, 15000));
        QCOMPARE(cancel, u"取消"_qs);
        QCOMPARE(owner, game);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        page(QStringLiteral("document.getElementById('file').remove()"));
    }

    // "Stay" keeps the player in the game as it was: same page, window shown.
    void leavePromptStay()
    {
        page(QStringLiteral("window.sameDocument = true"));
        addLeavePrompt();
        BoxLook seen;
        bool answered = false;
        answerNext(u"留下"_qs, &seen, &answered);
        QSignalSpy portalAsked(client->portal->browser(), &QWebEngineView::loadStarted);
        QVERIFY(clickButton(game, "backButton"));
        QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
        QCOMPARE(seen.title, GameTitle);
        QCOMPARE(seen.window, game);
        QTest::qWait(500);
        QVERIFY(game->isVisible());
        QVERIFY(portalAsked.isEmpty());
        QVERIFY(game->trayIcon()->isVisible());
        QVERIFY(page(QStringLiteral("window.sameDocument === true")).toBool());
    }

    // "Leave" goes back; the old game stops for good, its heartbeat with it.
    void leavePromptLeave()
    {
        page(QStringLiteral("setInterval(() => fetch('/heartbeat'), 100)"));
        const auto heartbeats = [this] {
            return std::count_if(client->server.requests().cbegin(), client->server.requests().cend(),
                                 [](const DemoServer::Request &r) { return r.target.startsWith("/heartbeat"); });
        };
        QTRY_VERIFY(heartbeats() > 2);
        BoxLook seen;
        bool answered = false;
        answerNext(u"离开"_qs, &seen, &answered);
        QVERIFY(clickButton(game, "backButton"));
        QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
        QTRY_VERIFY(!game->isVisible());
        QVERIFY(client->portalShown());
        QTRY_COMPARE(browser->location(), QStringLiteral("about:blank"));
        const auto stopped = heartbeats();
        QTest::qWait(1000);
        QCOMPARE(heartbeats(), stopped);
        // Only one question was asked on the way.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The player picked a game: the portal goes without its prompt, and the game
    // page is asked for at once.
    void noPromptAtAHandOff()
    {
        LauncherWindow *launcher = client->launcher;
        LauncherPage *portal = client->portal;
        QVERIFY(client->portalShown());
        e2e::evaluate(portal->browser(),
                      QStringLiteral("addEventListener('beforeunload', (e) => { e.preventDefault(); e.returnValue = ''; })"));
        QVERIFY(QTest::qWaitFor([portal] {
            clickPage(portal->browser(), QPoint(580, 340));
            return e2e::evaluate(portal->browser(), QStringLiteral("navigator.userActivation.hasBeenActive")).toBool();
        }, 10000));
        bool boxSeen = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &watch, [&boxSeen] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                boxSeen = true;
                box->close();
            }
        });
        watch.start(10);
        e2e::evaluate(portal->browser(), QStringLiteral("document.getElementById('server1').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(game->isVisible(), 15000);
        QTRY_COMPARE(page(QStringLiteral("document.title")).toString(), GameTitle);
        QTRY_COMPARE(portal->browser()->location(), QStringLiteral("about:blank"));
        QVERIFY(!launcher->isVisible());
        QVERIFY(!boxSeen);
    }
};

LORVANE_E2E_MAIN(PageBoxesTest)
#include "tst_pageboxes.moc"
