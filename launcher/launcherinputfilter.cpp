/*
 * An application-wide event filter for the launcher. It reads the type, key, modifiers and button
 * of key presses, mouse presses, double-clicks and context-menu requests, notes whether the target
 * lies in the browser widget, and lets launcherDropsInput decide. Returning true drops the event.
 */
#include "launcher/launcherinputfilter.h"

#include "launcher/inputfilter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

LauncherInputFilter::LauncherInputFilter(QWidget *browser, QObject *parent)
    : QObject(parent)
    , m_browser(browser)
{
}

bool LauncherInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the process passes here: leave the others at once.
    lorvane::LauncherInput input;
    input.type = event->type();
    switch (input.type) {
    case QEvent::KeyPress: {
        // The case label fixes the event's class, so the cast needs no check.
        const auto *key = static_cast<const QKeyEvent *>(event);
        input.key = key->key();
        input.modifiers = key->modifiers();
        input.insideBrowser = insideBrowser(watched);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        input.button = static_cast<const QMouseEvent *>(event)->button();
        input.insideBrowser = insideBrowser(watched);
        break;
    case QEvent::ContextMenu:
        input.insideBrowser = insideBrowser(watched);
        break;
    default:
        return false;
    }
    return lorvane::launcherDropsInput(input);
}

bool LauncherInputFilter::insideBrowser(QObject *target) const
{
    // Events reach the window objects too; only widgets can lie inside the browser.
    if (!target->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(target);
    // A widget counts if it is the browser itself or any widget nested inside it.
    return widget == m_browser || m_browser->isAncestorOf(widget);
}
