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

bool insideModalDialog(QObject *object)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !object->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(object);
    return widget == modal || modal->isAncestorOf(widget);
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
        // A dialog (the exit confirmation, a message box) answers its own keys.
        return !insideModalDialog(watched) && keyPress(watched, event);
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
    // A key the window already acts on after delivery passes on to the
    // receiver's parents untouched.
    if (event == m_deliveredKey)
        return false;

    const auto *key = static_cast<QKeyEvent *>(event);
    lorvane::GameKeyEvent input;
    input.keyDown = true;
    input.key = key->key();
    input.modifiers = key->modifiers();
    // The engine hands a key the page did not use to the view's parent, outside
    // the window system's delivery.
    input.returnedByPage = watched == m_browser->parentWidget() && !event->spontaneous();
    input.aimedAtPage = !input.returnedByPage && insideBrowser(watched);
    input.browserBusy = m_browser->isBusy();
    input.windowVisible = m_window->isVisible();
    const lorvane::GameKeyDecision decision = lorvane::decideGameKey(input);

    if (decision.action != lorvane::GameKeyAction::None) {
        if (decision.deliver) {
            // The page takes the key first; the window acts once it is delivered.
            m_deliveredKey = event;
            QMetaObject::invokeMethod(
                this,
                [this, action = decision.action] {
                    m_deliveredKey = nullptr;
                    emit keyAction(action);
                },
                Qt::QueuedConnection);
        } else {
            emit keyAction(decision.action);
        }
    }
    return !decision.deliver;
}

bool GameInputFilter::insideBrowser(QObject *object) const
{
    if (!object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    return widget == m_browser || m_browser->isAncestorOf(widget);
}
