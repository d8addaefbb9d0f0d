#pragma once
#include "game/keyfilter.h"

#include <QObject>

class QWidget;
class WebBrowser;

// The game window's filter over every event of the client, installed on the
// application once the first game opens and kept for the rest of the run, also
// while the launcher is in front.
//
// Key presses follow lorvane::decideGameKey. The client's own keys (F5, F9,
// Ctrl+N) are taken before any window sees them; every other key reaches the
// focused page's scripts, Enter and Escape included. A key the page leaves
// unused comes back from the engine to the view's parent, where shortcuts could
// act on it; such a key is dropped there unless the engine's shortcuts may act
// on it, so Backspace, Left and Right never move the game through its history.
// Mouse events pass untouched: right-button presses reach the page, whose view
// never opens the engine's own context menu.
//
// Minimising, maximising or closing a window from the window system writes a
// trace line.
class GameInputFilter : public QObject
{
    Q_OBJECT

public:
    GameInputFilter(QWidget *gameWindow, WebBrowser *gameBrowser, QObject *parent = nullptr);

signals:
    void keyAction(lorvane::GameKeyAction action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QObject *watched, QEvent *event);

    QWidget *const m_window;
    WebBrowser *const m_browser;
};
