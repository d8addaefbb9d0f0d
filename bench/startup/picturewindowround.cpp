/*
 * Times one start of the bare picture window. It polls the screen for a window of the started
 * process, noting when one first appears and when the launcher's picture is seen in it. It then
 * adds the window-mapped, picture-shown and PSS figures under the subject. The LaunchedProgram
 * ends the window and its tree when the function returns.
 */
#include "bench/startup/picturewindowround.h"

#include "bench/startup/figures.h"
#include "bench/startup/instruments.h"
#include "bench/startup/launchedprogram.h"
#include "bench/startup/pageprobes.h"
#include "bench/startup/processtree.h"
#include "bench/startup/xscreen.h"

using namespace std::chrono_literals;

QString measurePictureWindow(Instruments &instruments, const QString &subject, const QString &program,
                             const pageprobes::PictureProbe &picture)
{
    LaunchedProgram window(program, {});
    if (!window.start())
        return QStringLiteral("%1 did not start").arg(program);
    const Clock::time_point start = window.startedAt();
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> shown;
    // mapped is kept from the first poll that found a window. The probe is tried at the first
    // window's top-left corner on each poll. Polling stops once the picture is seen or the process
    // has exited.
    const bool measured = pollUntil(20s, [&] {
        const Clock::time_point now = Clock::now();
        const QList<QRect> windows = instruments.screen.windowsOf(window.pid());
        if (windows.isEmpty())
            return false;
        if (!mapped)
            mapped = now;
        if (picture.shown(instruments.screen, windows.constFirst().topLeft()))
            shown = now;
        return shown.has_value() || !window.isRunning();
    });
    // No figure is added unless the picture was seen, so a failed round leaves none of this
    // subject's figures behind.
    if (!measured || !shown)
        return QStringLiteral("the picture did not come on screen") + QLatin1Char('\n') + window.outputTail();
    instruments.figures.add(subject, Measure::WindowMapped, secondsBetween(start, *mapped));
    instruments.figures.add(subject, Measure::PictureShown, secondsBetween(start, *shown));
    // The tree's PSS is read one second after the picture was seen.
    pause(1s);
    instruments.figures.add(subject, Measure::PssPortal, processtree::pssMegabytes(window.pid()));
    return {};
}
