#pragma once
#include "app/rendererchoice.h"

#include <QProcessEnvironment>

namespace lorvane {

// Reads the hints for the renderer choice from what the machine says cheaply:
// the render nodes under /dev/dri with their kernel drivers from /sys, and
// Mesa's and the session's settings in environment. root goes before /dev and
// /sys: empty on the machine itself, a fake tree's folder in tests.
GraphicsHints readGraphicsHints(const QString &root, const QProcessEnvironment &environment);

}
