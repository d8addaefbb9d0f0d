#include "game/keyfilter.h"

#include <QTest>

using lorvane::GameKeyAction;

Q_DECLARE_METATYPE(lorvane::GameKeyAction)

class KeyFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void decideGameKey_data()
    {
        QTest::addColumn<bool>("keyDown");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("aimedAtBrowser");
        QTest::addColumn<bool>("browserBusy");
        QTest::addColumn<bool>("windowVisible");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("accelerators");
        QTest::addColumn<bool>("withheld");
        QTest::addColumn<GameKeyAction>("action");

        const Qt::KeyboardModifiers none;
        const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
        const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
        const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
        const auto None = GameKeyAction::None;

        //                                      down   key              mods  browser busy   visible  handled accel  withheld action
        QTest::newRow("key-up of F5")        << false << int(Qt::Key_F5) << none << true << false << true << false << false << false << None;
        QTest::newRow("letter in page")      << true << int(Qt::Key_A) << none << true << false << true << true << true << false << None;
        QTest::newRow("letter while busy")   << true << int(Qt::Key_A) << none << true << true << true << true << false << false << None;
        QTest::newRow("letter elsewhere")    << true << int(Qt::Key_A) << none << false << false << true << false << false << false << None;
        QTest::newRow("backspace in page")   << true << int(Qt::Key_Backspace) << none << true << false << true << true << false << false << None;
        QTest::newRow("alt+left in page")    << true << int(Qt::Key_Left) << alt << true << false << true << true << false << false << None;
        QTest::newRow("alt+right in page")   << true << int(Qt::Key_Right) << alt << true << false << true << true << false << false << None;
        QTest::newRow("enter in page")       << true << int(Qt::Key_Return) << none << true << false << true << false << true << false << None;
        QTest::newRow("keypad enter")        << true << int(Qt::Key_Enter) << none << true << false << true << false << true << false << None;
        QTest::newRow("escape elsewhere")    << true << int(Qt::Key_Escape) << none << false << false << true << false << false << false << None;
        QTest::newRow("F5 in page")          << true << int(Qt::Key_F5) << none << true << false << true << true << false << true << GameKeyAction::RefreshGame;
        QTest::newRow("ctrl+F5 elsewhere")   << true << int(Qt::Key_F5) << ctrl << false << false << false << true << false << true << GameKeyAction::RefreshGame;
        QTest::newRow("shift+F5 while busy") << true << int(Qt::Key_F5) << shift << true << true << true << true << false << true << GameKeyAction::RefreshGame;
        QTest::newRow("F9 while shown")      << true << int(Qt::Key_F9) << none << true << false << true << true << false << true << GameKeyAction::HideToTray;
        QTest::newRow("F9 while hidden")     << true << int(Qt::Key_F9) << none << false << false << false << true << false << true << GameKeyAction::ShowFromTray;
        QTest::newRow("ctrl+N in page")      << true << int(Qt::Key_N) << ctrl << true << false << true << true << false << true << None;
        QTest::newRow("ctrl+shift+N")        << true << int(Qt::Key_N) << (ctrl | shift) << false << false << true << true << false << true << None;
        QTest::newRow("N alone")             << true << int(Qt::Key_N) << none << true << false << true << true << true << false << None;
    }

    void decideGameKey()
    {
        QFETCH(bool, keyDown);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, aimedAtBrowser);
        QFETCH(bool, browserBusy);
        QFETCH(bool, windowVisible);

        const lorvane::GameKeyDecision decision =
            lorvane::decideGameKey({keyDown, key, modifiers, aimedAtBrowser, browserBusy, windowVisible});
        QTEST(decision.handled, "handled");
        QTEST(decision.acceleratorsMayAct, "accelerators");
        QTEST(decision.withheldFromPage, "withheld");
        QTEST(decision.action, "action");
    }

    void isBlankLocation_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("blank");

        QTest::newRow("blank page") << QStringLiteral("about:blank") << true;
        QTest::newRow("mentioned in a query") << QStringLiteral("http://127.0.0.1/game.html?from=about:blank") << true;
        QTest::newRow("capitals") << QStringLiteral("About:Blank") << false;
        QTest::newRow("game page") << QStringLiteral("http://127.0.0.1/game.html") << false;
    }

    void isBlankLocation()
    {
        QFETCH(QString, location);
        QTEST(lorvane::isBlankLocation(location), "blank");
    }
};

QTEST_APPLESS_MAIN(KeyFilterTest)
#include "tst_keyfilter.moc"
