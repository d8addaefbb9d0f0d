#pragma once
#include <QString>
#include <QtCore/qnamespace.h>

// The game window's keyboard decisions, taken for every key event of the process
// once a game has been opened, before the event is delivered.
namespace lorvane {

enum class GameKeyAction { None, RefreshGame, HideToTray, ShowFromTray };

struct GameKeyEvent {
    bool keyDown = false;            // a key press, auto-repeats included; releases are not
    int key = 0;                     // a Qt::Key
    Qt::KeyboardModifiers modifiers;
    bool aimedAtBrowser = false;     // the game page's view gets the key and processes it
    bool browserBusy = false;        // the page is still loading
    bool windowVisible = false;      // the game window is shown
};

struct GameKeyDecision {
    // Not dispatched any further: the page's view took the key, or the client did.
    bool handled = false;
    // The engine's own shortcuts may act on the key: only on keys the view took
    // while idle, never on the client's keys, and never on Backspace, Left and
    // Right, so the page is never moved through its history from the keyboard.
    bool acceleratorsMayAct = false;
    // The client keeps the key from the page: F5, F9 and Ctrl+N. Everything
    // else, Enter and Escape included, reaches the page's scripts.
    bool withheldFromPage = false;
    GameKeyAction action = GameKeyAction::None;
};

GameKeyDecision decideGameKey(const GameKeyEvent &event);

// What the reload key leaves alone: the blank page the window shows after a
// return to the launcher, and any address that merely mentions it.
bool isBlankLocation(const QString &location);

}
