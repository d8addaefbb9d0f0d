/*
 * Maps a screen point to the launcher's hit code for sizing or dragging.
 */
#include "launcher/launcherhittest.h"

namespace lorvane {

HitCode launcherHitTest(QPoint cursor, QRect window)
{
    const auto [left, top, right, bottom] = windowBounds(window);
    const int x = cursor.x();
    const int y = cursor.y();

    // With right at 999, any x of 997 or more counts as the right edge, even past the window.
    const bool onRight = x >= right - 2;
    const bool onBottom = y >= bottom - 2;
    if (onRight && onBottom)
        return HitCode::BottomRight;
    if (onRight)
        return HitCode::Right;
    if (onBottom)
        return HitCode::Bottom;
    if (x >= left && x <= right && y >= top && y <= bottom)
        return HitCode::Caption;
    return HitCode::Default;
}

}
