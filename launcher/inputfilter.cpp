#include "launcher/inputfilter.h"

namespace lorvane {

bool launcherDropsInput(const LauncherInput &input)
{
    switch (input.type) {
    case QEvent::KeyPress:
        if (input.key == Qt::Key_N && input.modifiers.testFlag(Qt::ControlModifier))
            return true;
        // The keyboard's menu request: the engine opens the page's context menu
        // from the key itself.
        return input.insideBrowser
            && (input.key == Qt::Key_Menu || (input.key == Qt::Key_F10 && input.modifiers == Qt::ShiftModifier));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return input.button == Qt::RightButton && input.insideBrowser;
    case QEvent::ContextMenu:
        return input.insideBrowser;
    default:
        return false;
    }
}

}
