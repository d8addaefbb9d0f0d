#pragma once
#include <QRegion>

class QImage;

namespace lorvane {

// The part of a window, in its logical pixels, that shows only what surface
// holds fully opaque. surface is the window drawn at its device pixel ratio,
// pixel for pixel as on screen. The window system rounds a logical mask to
// device pixels, which at a fractional ratio moves an edge by up to a pixel:
// a logical pixel is kept only if every device pixel it may come to cover,
// the next one right and below included, is fully opaque. Device pixels past
// the surface's edges count as covered: nothing of the window shows there.
QRegion coveredRegion(const QImage &surface);

}
