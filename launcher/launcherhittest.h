#pragma once
#include "base/hitcode.h"

#include <QPoint>
#include <QRect>

namespace lorvane {

// The launcher's answer for a point of its own surface (its pictures and label):
// the far right and bottom two pixels size, anything else on the window drags it.
// cursor and window are in screen pixels; bounds are inclusive, and the far edges
// test only their lower bound. Caption, Right, Bottom, BottomRight or Default.
HitCode launcherHitTest(QPoint cursor, QRect window);

}
