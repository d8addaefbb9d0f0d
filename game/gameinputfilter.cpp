#include "game/gameinputfilter.h"

#include "shell/debuglog.h"
#include "shell/webbrowser.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

bool isWindowWidget(QObject *object)
{
    return object->isWidgetType() && static_cast<QWidget *>(object)->isWindow();
}

}

GameInputFilter::GameInputFilter(QWidget *gameWindow, WebBrowser *gameBrowser, QObject *parent)
    : QObject(parent)
    , m_window(gameWindow)
    , m_browser(gameBrowser)
{
}

bool GameInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(watched, event);
    case QEvent::WindowStateChange:
    case QEvent::Close:
        // Only what the window system asks for; the client's own calls are not commands.
        if (event->spontaneous() && isWindowWidget(watched))
            lorvane::debugLine(QStringLiteral(u"调试"));
        return false;
    default:
        return false;
    }
}

bool GameInputFilter::keyPress(QObject *watched, QEvent *event)
{
    const auto *key = static_cast<QKeyEvent *>(event);
    // The engine hands a key the page did not use to the view's parent, outside
    // the window system's delivery.
    const bool fromEngine = watched == m_browser->parentWidget() && !event->spontaneous();
    const QWidget *focus = QApplication::focusWidget();

    lorvane::GameKeyEvent input;
    input.keyDown = true;
    input.key = key->key();
    input.modifiers = key->modifiers();
    input.aimedAtBrowser = fromEngine || (focus && m_browser->isAncestorOf(focus)) || focus == m_browser;
    input.browserBusy = m_browser->Busy();
    input.windowVisible = m_window->isVisible();
    const lorvane::GameKeyDecision decision = lorvane::decideGameKey(input);

    if (decision.withheldFromPage) {
        if (decision.action != lorvane::GameKeyAction::None)
            emit keyAction(decision.action);
        return true;
    }
    return fromEngine && !decision.acceleratorsMayAct;
}
