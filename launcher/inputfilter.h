#pragma once
#include <QEvent>
#include <QtCore/qnamespace.h>

namespace lorvane {

// An input event as the launcher's application-wide filter sees it.
struct LauncherInput {
    QEvent::Type type = QEvent::None;
    int key = 0;                       // a Qt::Key, for key presses
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButton button = Qt::NoButton;
    bool insideBrowser = false;        // aimed at the portal page's view or a widget within it, or has its focus
};

// Whether the launcher drops the event before delivery: Ctrl+N presses
// (auto-repeats included, whatever else is held) for every window, so the page
// never opens a browser window of its own, and right-button presses, right
// double-clicks and context-menu requests aimed at the portal page, by mouse or
// by keyboard (the Menu key, Shift+F10), so its context menu never opens.
// Right-button releases pass.
bool launcherDropsInput(const LauncherInput &input);

}
