/*
 * Classifies a screen point against the window's bounds, with a three-pixel band on each edge
 * (within two pixels of it), giving corners priority over edges and edges over the caption band.
 */
#include "game/framehittest.h"

namespace lorvane {

HitCode frameHitTest(QPoint cursor, QRect window)
{
    const auto [left, top, right, bottom] = windowBounds(window);
    const int x = cursor.x();
    const int y = cursor.y();

    const bool nearLeft = x <= left + 2;
    const bool nearTop = y <= top + 2;
    const bool nearRight = x >= right - 2;
    const bool nearBottom = y >= bottom - 2;

    if (nearRight && nearBottom)
        return HitCode::BottomRight;
    if (nearLeft && nearBottom)
        return HitCode::BottomLeft;
    if (nearLeft && nearTop)
        return HitCode::TopLeft;
    if (nearRight && nearTop)
        return HitCode::TopRight;
    if (nearRight)
        return HitCode::Right;
    if (nearBottom)
        return HitCode::Bottom;
    if (x >= left && nearLeft)
        return HitCode::Left;
    // Example with top 100: y 100 falls through to Caption, y 101 and 102 give Top, y 103 to 130
    // give Caption.
    if (y > top && nearTop)
        return HitCode::Top;
    if (x >= left && x <= right && y >= top && y <= top + 30)
        return HitCode::Caption;
    return HitCode::Default;
}

}
