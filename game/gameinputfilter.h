#pragma once
#include "game/keyfilter.h"

#include <QObject>

class QKeyEvent;
class QTimer;
class QWidget;
class WebBrowser;

// The game window's filter over every event of the client, installed on the
// application once the first game opens and kept for the rest of the run, also
// while the launcher is in front.
//
// Key presses follow lorvane::decideGameKey, judged once each, where they come
// in from the window system, by the widget the window will hand them to: Ctrl+N never reaches anyone; F5 and F9 reach the page
// first when it has the keyboard, then the window acts; every other key reaches
// the focused page's scripts, Enter and Escape included. A key the page leaves
// unused comes back from the engine to the view's parent, where shortcuts could
// act on it; there the decision drops Backspace, Left and Right, so they never
// move the game through its history. While a modal box is open it keeps every
// key. Mouse events pass untouched: right-button presses reach the page, whose
// view never opens the engine's own context menu.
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
    bool keyPress(QObject *watched, QKeyEvent *key);
    bool insideBrowser(const QWidget *widget) const;
    void actAfterPage();

    QWidget *const m_window;
    WebBrowser *const m_browser;
    QTimer *const m_pageKeyWait;
    // The client's key the page has first, and what the window does after it.
    int m_keyAtPage = 0;
    lorvane::GameKeyAction m_actionAfterPage = lorvane::GameKeyAction::None;
};
