#include "launcher/inputfilter.h"

namespace lorvane {

bool launcherDropsInput(const LauncherInput &input)
{
    switch (input.type) {
    case QEvent::KeyPress:
        return input.key == Qt::Key_N && input.modifiers.testFlag(Qt::ControlModifier);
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
