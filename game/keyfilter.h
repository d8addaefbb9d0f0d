#pragma once
#include <QString>
#include <QtCore/qnamespace.h>

// The game window's keyboard decisions, taken for every key event of the process
// once a game has been opened, before the event is delivered.
namespace lorvane {

enum class GameKeyAction { None, RefreshGame, HideToTray, ShowFromTray, ToggleFullScreen, ExitFullScreen };

struct GameKeyEvent {
    bool keyDown = false;            // a key press, auto-repeats included; releases are not
    int key = 0;                     // a Qt::Key
    Qt::KeyboardModifiers modifiers;
    bool aimedAtPage = false;        // on its way to the game page's view
    bool returnedByPage = false;     // the page left it unused and the engine hands it back
    bool browserBusy = false;        // the page is still loading
    bool windowVisible = false;      // the game window is shown
    bool inGameWindow = false;       // on its way to the game window or a widget in it
    bool fullScreen = false;         // the game window fills the screen
};

struct GameKeyDecision {
    // The event goes on to its target. The client keeps Ctrl+N from everyone; its
    // own keys F5 and F9 (and, in the game window, F11) reach the page first when
    // they are aimed at it, so a game may use them too. Everything else, Enter
    // and Escape included, goes on; Escape in the game window while it fills the
    // screen gives the window back once the page has had it.
    //
    // A key the page hands back goes on to the view's parent, where shortcuts may
    // act on it, only when the page was idle, never for the client's keys, and
    // never for Backspace, Left and Right, so the page is never moved through its
    // history from the keyboard; Enter and Escape always go on.
    bool deliver = true;
    // What the window does: at once for a key that is not delivered, once the
    // page has the key for one that is.
    GameKeyAction action = GameKeyAction::None;
};

GameKeyDecision decideGameKey(const GameKeyEvent &event);

}
