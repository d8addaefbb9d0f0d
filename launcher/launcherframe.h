#pragma once
#include "base/cachebuster.h"

class QWidget;

// What the launcher's picture window lends its page, which is made later, once
// the web engine is loaded: the window it shows and hides, the area the page
// fills and the one sequence of cache-busting numbers that the portal's
// addresses share with the site links'.
struct LauncherFrame
{
    QWidget *window = nullptr;
    QWidget *pageArea = nullptr;
    lorvane::CacheBuster *cacheNumbers = nullptr;
};
