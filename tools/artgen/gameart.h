#pragma once
#include "tools/artgen/picture.h"

namespace lorvane::art {

// Everything under game/: the title bar, its logo and name plate, the plate
// behind the six buttons, and each button at rest, under the pointer and
// pressed; drawn at ratio device pixels per logical pixel.
Pictures gamePictures(qreal ratio);

}
