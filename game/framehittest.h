#pragma once
#include "base/hitcode.h"

#include <QPoint>
#include <QRect>

namespace lorvane {

// The game window's answer for a point of the two-pixel strip its panels leave
// uncovered, while the window is in its normal mode (maximised, the frame neither
// sizes nor drags). cursor and window are in screen pixels. The corners come
// first; the topmost pixel row between them drags the window, the one under it
// sizes upwards.
HitCode frameHitTest(QPoint cursor, QRect window);

}
