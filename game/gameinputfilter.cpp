#include "game/gameinputfilter.h"

#include "shell/debuglog.h"
#include "shell/webbrowser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <utility>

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

namespace {

// How long the window waits for the page to hand a key back: a page that keeps
// the key for itself never does.
constexpr int PageKeyWaitMs = 150;

}

GameInputFilter::GameInputFilter(QWidget *gameWindow, WebBrowser *gameBrowser, QObject *parent)
    : QObject(parent)
    , m_window(gameWindow)
    , m_browser(gameBrowser)
    , m_pageKeyWait(new QTimer(this))
{
    m_pageKeyWait->setSingleShot(true);
    m_pageKeyWait->setInterval(PageKeyWaitMs);
    connect(m_pageKeyWait, &QTimer::timeout, this, &GameInputFilter::actAfterPage);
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

    // The page has seen the key the window waits on.
    if (input.returnedByPage && m_pageKeyWait->isActive() && input.key == m_keyAtPage)
        actAfterPage();
    if (decision.action != lorvane::GameKeyAction::None) {
        if (decision.deliver) {
            // The page takes the key first: the window acts once the engine hands
            // it back, or once the page had time for it.
            actAfterPage();
            m_deliveredKey = event;
            m_keyAtPage = input.key;
            m_actionAfterPage = decision.action;
            m_pageKeyWait->start();
            QMetaObject::invokeMethod(this, [this] { m_deliveredKey = nullptr; }, Qt::QueuedConnection);
        } else {
            emit keyAction(decision.action);
        }
    }
    return !decision.deliver;
}

void GameInputFilter::actAfterPage()
{
    m_pageKeyWait->stop();
    const lorvane::GameKeyAction action = std::exchange(m_actionAfterPage, lorvane::GameKeyAction::None);
    if (action != lorvane::GameKeyAction::None)
        emit keyAction(action);
}

bool GameInputFilter::insideBrowser(QObject *object) const
{
    if (!object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    return widget == m_browser || m_browser->isAncestorOf(widget);
}
