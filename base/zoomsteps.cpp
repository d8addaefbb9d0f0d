/*
 * Moves a zoom factor to the neighbouring entry of a fixed table of steps.
 */
#include "base/zoomsteps.h"

#include <array>

namespace lorvane {

namespace {

constexpr std::array<qreal, 15> Steps{0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0,
                                      1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
// Stored factors may carry rounding.
constexpr qreal Tolerance = 0.001;

}

qreal zoomStep(qreal current, int direction)
{
    if (direction > 0) {
        for (qreal step : Steps) {
            // From 1.0, 1.0 is not above 1.001, so 1.1 comes; 1.05 also goes to 1.1.
            if (step > current + Tolerance)
                return step;
        }
        return Steps.back();
    }
    for (auto it = Steps.rbegin(); it != Steps.rend(); ++it) {
        if (*it < current - Tolerance)
            return *it;
    }
    // At or below 0.25, the smallest step is kept.
    return Steps.front();
}

}
