/*
 * Decides for one key event whether it goes on to its target and what the game window does with
 * it. Releases pass untouched, Ctrl+N is kept from everyone, the client's own keys are mapped
 * next, and keys the page hands back are filtered last.
 */
#include "game/keyfilter.h"

namespace lorvane {

namespace {

bool opensNewWindow(const GameKeyEvent &event)
{
    // Shift and Alt do not matter: any Ctrl+N would open a second browser window.
    return event.key == Qt::Key_N && event.modifiers.testFlag(Qt::ControlModifier);
}

bool movesThroughHistory(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Left || key == Qt::Key_Right;
}

// The client's own keys, whatever else is held.
GameKeyAction clientAction(const GameKeyEvent &event)
{
    switch (event.key) {
    case Qt::Key_F5: return GameKeyAction::RefreshGame;
    // F9 toggles: a shown window hides to the tray, a hidden one comes back.
    case Qt::Key_F9: return event.windowVisible ? GameKeyAction::HideToTray : GameKeyAction::ShowFromTray;
    // Outside the game window F11 gives None, so it falls through to the ordinary rules below.
    case Qt::Key_F11: return event.inGameWindow ? GameKeyAction::ToggleFullScreen : GameKeyAction::None;
    default: return GameKeyAction::None;
    }
}

bool isEnterOrEscape(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}

GameKeyDecision decideGameKey(const GameKeyEvent &event)
{
    GameKeyDecision decision;
    // A release keeps the default decision: delivered, no action.
    if (!event.keyDown)
        return decision;

    if (opensNewWindow(event)) {
        decision.deliver = false;
        return decision;
    }

    const GameKeyAction action = clientAction(event);
    if (action != GameKeyAction::None) {
        // Acted on when it went in; what comes back goes no further.
        if (event.returnedByPage) {
            decision.deliver = false;
            return decision;
        }
        // A client key not aimed at the page is dropped and acted on at once. One aimed at the
        // page goes in first, and the window acts once the page has it. For example, F5 aimed at
        // the page gives deliver true and RefreshGame.
        decision.deliver = event.aimedAtPage;
        decision.action = action;
        return decision;
    }

    if (event.returnedByPage) {
        // Backspace handed back while idle is not delivered, because it moves through history. A
        // letter handed back while loading is not delivered either.
        decision.deliver = isEnterOrEscape(event.key) || (!event.browserBusy && !movesThroughHistory(event.key));
        return decision;
    }
    // Escape stays delivered here and also gives the window back from full screen.
    if (event.key == Qt::Key_Escape && event.inGameWindow && event.fullScreen)
        decision.action = GameKeyAction::ExitFullScreen;
    return decision;
}

}
