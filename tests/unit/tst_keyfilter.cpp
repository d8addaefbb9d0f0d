/*
 * Checks decideGameKey, which takes a GameKeyEvent describing one key event and returns whether
 * the key is delivered and which GameKeyAction, if any, to run. Each Route value sets at most one
 * of the two flags aimedAtPage and returnedByPage, so one row is one point in the event's path.
 * Refresh, tray, and full-screen actions fire on the way to the page or in the game window, never
 * on the way back, while keys coming back are delivered or held according to key, modifiers and
 * whether the browser is busy. isBlankLocation is tested alongside it.
 */
#include "base/webaddress.h"
#include "game/keyfilter.h"

#include <QTest>

using lorvane::GameKeyAction;

// Registers GameKeyAction so it can be a QTest column and a QTEST target.
Q_DECLARE_METATYPE(lorvane::GameKeyAction)

namespace {

// Where a key event is when the filter sees it.
enum class Route { Elsewhere, ToPage, BackFromPage };

}

// Registers Route; decideGameKey turns Elsewhere into both flags false, ToPage into aimedAtPage
// and BackFromPage into returnedByPage.
Q_DECLARE_METATYPE(Route)

class KeyFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void decideGameKey_data()
    {
        QTest::addColumn<bool>("keyDown");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Route>("route");
        QTest::addColumn<bool>("browserBusy");
        QTest::addColumn<bool>("windowVisible");
        QTest::addColumn<bool>("deliver");
        QTest::addColumn<GameKeyAction>("action");

        // A default-constructed KeyboardModifiers holds no modifier.
        const Qt::KeyboardModifiers none;
        const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
        const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
        const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
        const auto None = GameKeyAction::None;
        const auto in = Route::ToPage;
        const auto back = Route::BackFromPage;
        const auto elsewhere = Route::Elsewhere;

        //                                          down   key                       mods    route       busy    visible deliver action
        QTest::newRow("key-up of F5")            << false << int(Qt::Key_F5)        << none  << in        << false << true  << true  << None;
        QTest::newRow("letter to page")          << true  << int(Qt::Key_A)         << none  << in        << false << true  << true  << None;
        QTest::newRow("letter back, idle")       << true  << int(Qt::Key_A)         << none  << back      << false << true  << true  << None;
        // An ordinary key coming back from the page is held while the browser is busy and
        // delivered when it is idle.
        QTest::newRow("letter back, busy")       << true  << int(Qt::Key_A)         << none  << back      << true  << true  << false << None;
        QTest::newRow("letter elsewhere")        << true  << int(Qt::Key_A)         << none  << elsewhere << false << true  << true  << None;
        QTest::newRow("backspace to page")       << true  << int(Qt::Key_Backspace) << none  << in        << false << true  << true  << None;
        // Backspace, Alt+Left and Alt+Right coming back from the page are never delivered.
        QTest::newRow("backspace back")          << true  << int(Qt::Key_Backspace) << none  << back      << false << true  << false << None;
        QTest::newRow("alt+left back")           << true  << int(Qt::Key_Left)      << alt   << back      << false << true  << false << None;
        QTest::newRow("alt+right back")          << true  << int(Qt::Key_Right)     << alt   << back      << false << true  << false << None;
        // Enter and Escape are delivered on the way back even while the browser is busy.
        QTest::newRow("enter back, busy")        << true  << int(Qt::Key_Return)    << none  << back      << true  << true  << true  << None;
        QTest::newRow("keypad enter back")       << true  << int(Qt::Key_Enter)     << none  << back      << false << true  << true  << None;
        QTest::newRow("escape back, busy")       << true  << int(Qt::Key_Escape)    << none  << back      << true  << true  << true  << None;
        // F5 refreshes regardless of modifiers, a busy browser or a hidden window; it is delivered
        // only on the way to the page.
        QTest::newRow("F5 to page")              << true  << int(Qt::Key_F5)        << none  << in        << false << true  << true  << GameKeyAction::RefreshGame;
        QTest::newRow("shift+F5 to busy page")   << true  << int(Qt::Key_F5)        << shift << in        << true  << true  << true  << GameKeyAction::RefreshGame;
        // Keys that acted on the way in are held on the way back and do nothing a second time.
        QTest::newRow("F5 back from page")       << true  << int(Qt::Key_F5)        << none  << back      << false << true  << false << None;
        QTest::newRow("ctrl+F5 elsewhere")       << true  << int(Qt::Key_F5)        << ctrl  << elsewhere << false << false << false << GameKeyAction::RefreshGame;
        QTest::newRow("F9 to page")              << true  << int(Qt::Key_F9)        << none  << in        << false << true  << true  << GameKeyAction::HideToTray;
        QTest::newRow("F9 back from page")       << true  << int(Qt::Key_F9)        << none  << back      << false << true  << false << None;
        // F9 shows from the tray when the window is hidden and hides to it when visible, whatever
        // has focus.
        QTest::newRow("F9 while hidden")         << true  << int(Qt::Key_F9)        << none  << elsewhere << false << false << false << GameKeyAction::ShowFromTray;
        QTest::newRow("F9 shown, focus elsewhere") << true << int(Qt::Key_F9)       << none  << elsewhere << false << true  << false << GameKeyAction::HideToTray;
        // Ctrl+N is never delivered, with or without Shift, while N alone passes.
        QTest::newRow("ctrl+N to page")          << true  << int(Qt::Key_N)         << ctrl  << in        << false << true  << false << None;
        QTest::newRow("ctrl+shift+N elsewhere")  << true  << int(Qt::Key_N)         << (ctrl | shift) << elsewhere << false << true << false << None;
        QTest::newRow("N alone")                 << true  << int(Qt::Key_N)         << none  << in        << false << true  << true  << None;
    }

    void decideGameKey()
    {
        QFETCH(bool, keyDown);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Route, route);
        QFETCH(bool, browserBusy);
        QFETCH(bool, windowVisible);

        // inGameWindow and fullScreen are not set in this slot; fullScreenKeys covers them.
        lorvane::GameKeyEvent event;
        event.keyDown = keyDown;
        event.key = key;
        event.modifiers = modifiers;
        event.aimedAtPage = route == Route::ToPage;
        event.returnedByPage = route == Route::BackFromPage;
        event.browserBusy = browserBusy;
        event.windowVisible = windowVisible;
        const lorvane::GameKeyDecision decision = lorvane::decideGameKey(event);
        // QTEST compares against the current row's column of that name, so deliver and action need
        // no QFETCH.
        QTEST(decision.deliver, "deliver");
        QTEST(decision.action, "action");
    }

    // F11 and Escape act on the game window only, never on another window's page.
    void fullScreenKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Route>("route");
        QTest::addColumn<bool>("inGameWindow");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("deliver");
        QTest::addColumn<GameKeyAction>("action");
        const auto None = GameKeyAction::None;
        const auto in = Route::ToPage;
        const auto back = Route::BackFromPage;
        const auto elsewhere = Route::Elsewhere;

        //                                               key                    route      game    full    deliver action
        QTest::newRow("F11 to the game page")         << int(Qt::Key_F11)    << in        << true  << false << true  << GameKeyAction::ToggleFullScreen;
        // In the game window, F11 toggles full screen while the key itself is not delivered.
        QTest::newRow("F11 in the game window")       << int(Qt::Key_F11)    << elsewhere << true  << true  << false << GameKeyAction::ToggleFullScreen;
        QTest::newRow("F11 back from the page")       << int(Qt::Key_F11)    << back      << true  << false << false << None;
        // In another window F11 and Escape pass through untouched.
        QTest::newRow("F11 in another window")        << int(Qt::Key_F11)    << elsewhere << false << false << true  << None;
        // Escape is always delivered; it also leaves full screen only when the game page is full
        // screen.
        QTest::newRow("Escape to the page, full")     << int(Qt::Key_Escape) << in        << true  << true  << true  << GameKeyAction::ExitFullScreen;
        QTest::newRow("Escape to the page, not full") << int(Qt::Key_Escape) << in        << true  << false << true  << None;
        QTest::newRow("Escape back from the page")    << int(Qt::Key_Escape) << back      << true  << true  << true  << None;
        QTest::newRow("Escape in another window")     << int(Qt::Key_Escape) << elsewhere << false << true  << true  << None;
    }

    void fullScreenKeys()
    {
        QFETCH(int, key);
        QFETCH(Route, route);
        // Modifiers and browserBusy are not set in this slot.
        lorvane::GameKeyEvent event;
        event.keyDown = true;
        event.key = key;
        event.aimedAtPage = route == Route::ToPage;
        event.returnedByPage = route == Route::BackFromPage;
        event.windowVisible = true;
        QFETCH(bool, inGameWindow);
        QFETCH(bool, fullScreen);
        event.inGameWindow = inGameWindow;
        event.fullScreen = fullScreen;
        const lorvane::GameKeyDecision decision = lorvane::decideGameKey(event);
        QTEST(decision.deliver, "deliver");
        QTEST(decision.action, "action");
    }

    void isBlankLocation_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("blank");

        QTest::newRow("blank page") << QStringLiteral("about:blank") << true;
        // The blank address is found anywhere in the location, even inside a query.
        QTest::newRow("mentioned in a query") << QStringLiteral("http://127.0.0.1/game.html?from=about:blank") << true;
        // The match is case-sensitive.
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
