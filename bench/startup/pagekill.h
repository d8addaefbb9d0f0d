#pragma once
#include "bench/startup/clock.h"

#include <QByteArray>

#include <functional>
#include <optional>

struct Instruments;
class LaunchedProgram;

// A page's process ended as an out-of-memory kill ends it, and the page's
// return timed from outside.
namespace pagekill {

// Seconds from the kill.
struct Return
{
    double requested;
    double painted;
};

// Sends SIGKILL to the page process of a window of the program, then waits for
// the demo site to see the page's address (the start of its path) asked for
// again and for painted() to find the page on screen again. Nothing if the
// process could not be killed or the page did not come back.
std::optional<Return> timeReturn(Instruments &instruments, LaunchedProgram &program, qint64 pageProcess,
                                 const QByteArray &target, const std::function<bool()> &painted);

}
