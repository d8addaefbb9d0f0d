#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// The game window's two sizes: normal, nine tenths of each side of the desktop
// work area and centred in it, and maximised, the whole work area.
namespace lorvane {

// Single precision on purpose: the product with it is a hair under nine tenths,
// so a side that is a multiple of ten gives one pixel less (1920 -> 1727).
inline constexpr float SizeFactor = 0.9f;

// trunc(side * SizeFactor), the product taken exactly.
QSize normalSize(QSize workArea);

// Centres a window of the size it actually got (read back after setting the normal
// size, which the window system may have bounded) in the work area; halves
// truncate toward zero, so a window larger than the work area sits off by half
// the excess to the left and top.
QPoint normalPosition(QRect workArea, QSize actual);

}
