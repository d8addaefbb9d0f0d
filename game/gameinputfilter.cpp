#include "game/gameinputfilter.h"

#include "base/debuglog.h"
#include "browser/webbrowser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

// How long the window waits for the page to hand a key back: a page that keeps
// the key for itself never does.
constexpr int PageKeyWaitMs = 150;

bool isWindowWidget(QObject *object)
{
    return object->isWidgetType() && static_cast<QWidget *>(object)->isWindow();
}

// A key from the window system reaches the window object first; the window
// then hands it to its focus widget, or keeps it when nothing in it has the
// focus. The key is judged there, once, by that widget; the widgets it then
// travels to, and the engine's own forwarding inside the view, see it pass.
QWidget *keyReceiver(QObject *watched, const QEvent *event)
{
    if (!event->spontaneous() || !watched->isWindowType())
        return nullptr;
    const auto *window = static_cast<QWindow *>(watched);
    for (QWidget *topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->windowHandle() == window)
            return topLevel->focusWidget() ? topLevel->focusWidget() : topLevel;
    }
    return nullptr;
}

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
        // An open box of the client's (its own, a page's dialog, the file
        // chooser) keeps every key, the client's own too.
        return !QApplication::activeModalWidget() && keyPress(watched, static_cast<QKeyEvent *>(event));
    case QEvent::WindowStateChange:
    case QEvent::Close:
        // Only what the window system asks for; the client's own calls are not commands.
        if (event->spontaneous() && isWindowWidget(watched))
            qCInfo(lcWindow).noquote() << QStringLiteral(u"调试");
        return false;
    default:
        return false;
    }
}

bool GameInputFilter::keyPress(QObject *watched, QKeyEvent *key)
{
    lorvane::GameKeyEvent input;
    input.keyDown = true;
    input.key = key->key();
    input.modifiers = key->modifiers();
    // The engine hands a key the page did not use to the view's parent, outside
    // the window system's delivery.
    input.returnedByPage = watched == m_browser->parentWidget() && !key->spontaneous();
    QWidget *receiver = input.returnedByPage ? m_browser->parentWidget() : keyReceiver(watched, key);
    if (!receiver)
        return false;
    input.aimedAtPage = !input.returnedByPage && insideBrowser(receiver);
    input.browserBusy = m_browser->isBusy();
    input.windowVisible = m_window->isVisible();
    input.inGameWindow = receiver->window() == m_window;
    input.fullScreen = m_window->isFullScreen();
    const lorvane::GameKeyDecision decision = lorvane::decideGameKey(input);

    // The page has seen the key the window waits on.
    if (input.returnedByPage && m_pageKeyWait->isActive() && input.key == m_keyAtPage)
        actAfterPage();
    if (decision.action != lorvane::GameKeyAction::None) {
        if (decision.deliver) {
            // The page takes the key first: the window acts once the engine hands
            // it back, or once the page had time for it.
            actAfterPage();
            m_keyAtPage = input.key;
            m_actionAfterPage = decision.action;
            m_pageKeyWait->start();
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

bool GameInputFilter::insideBrowser(const QWidget *widget) const
{
    return widget == m_browser || m_browser->isAncestorOf(widget);
}
