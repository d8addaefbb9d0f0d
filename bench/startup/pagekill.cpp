#include "bench/startup/pagekill.h"

#include "bench/startup/instruments.h"
#include "bench/startup/launchedprogram.h"
#include "bench/startup/requestlog.h"

#include <csignal>

using namespace std::chrono_literals;

namespace pagekill {

std::optional<Return> timeReturn(Instruments &instruments, LaunchedProgram &program, qint64 pageProcess,
                                 const QByteArray &target, const std::function<bool()> &painted)
{
    if (pageProcess <= 0 || ::kill(pid_t(pageProcess), SIGKILL) != 0)
        return std::nullopt;
    const Clock::time_point killed = Clock::now();
    std::optional<Clock::time_point> requested;
    std::optional<Clock::time_point> shownAgain;
    // The frame from before the kill stays on screen until the window notices
    // the process has gone: the page counts as back only once it has been
    // seen gone and asked for again.
    bool gone = false;
    pollUntil(15s, [&] {
        const Clock::time_point now = Clock::now();
        requested = instruments.site.firstAfter(killed, target);
        const bool onScreen = painted();
        gone = gone || !onScreen;
        if (gone && requested && onScreen)
            shownAgain = now;
        return shownAgain || !program.isRunning();
    });
    if (!shownAgain)
        return std::nullopt;
    return Return{secondsBetween(killed, *requested), secondsBetween(killed, *shownAgain)};
}

}
