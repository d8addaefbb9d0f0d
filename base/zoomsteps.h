#pragma once
#include <QtGlobal>

// A page's zoom in a browser's steps, from a quarter to three times.
namespace lorvane {

inline constexpr qreal DefaultZoom = 1.0;

// The next step from current, larger for direction > 0, smaller otherwise; the
// end steps stay. A current between steps goes to the nearest step that way.
qreal zoomStep(qreal current, int direction);

}
