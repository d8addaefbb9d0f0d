#pragma once
#include "tools/artgen/picture.h"

namespace lorvane::art {

// Everything under launcher/: the window's background with its outline,
// the advisory, the four site-link buttons, close, minimise and clear-cache;
// drawn at ratio device pixels per logical pixel.
Pictures launcherPictures(qreal ratio);

}
