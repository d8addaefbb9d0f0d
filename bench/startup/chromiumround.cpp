/*
 * Times chromium in app mode against the demo site in two separate launches. The first opens the
 * portal and, from the launch instant, records when its window mapped, when the site logged the
 * portal request and when the portal's buttons appeared. It then records idle CPU and PSS. The
 * second launch opens the game page and records only its PSS. Each launch is polled for at most 30
 * seconds and stops early if the browser exits; the first problem met is returned as text.
 */
#include "bench/startup/chromiumround.h"

#include "bench/startup/demoaddresses.h"
#include "bench/startup/figures.h"
#include "bench/startup/instruments.h"
#include "bench/startup/launchedprogram.h"
#include "bench/startup/pageprobes.h"
#include "bench/startup/processtree.h"
#include "bench/startup/requestlog.h"
#include "bench/startup/xscreen.h"

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

QStringList appArguments(const QString &home, const QString &address)
{
    // The profile lives under the launched program's own home directory. The 605x365 window
    // matches the page area the other rounds probe.
    QStringList arguments{QStringLiteral("--app=") + address,
                          QStringLiteral("--user-data-dir=") + home + QStringLiteral("/chromium"),
                          QStringLiteral("--no-first-run"),
                          QStringLiteral("--no-default-browser-check"),
                          QStringLiteral("--password-store=basic"),
                          QStringLiteral("--window-size=605,365")};
    // Its sandbox cannot run as root.
    if (geteuid() == 0)
        arguments.append(QStringLiteral("--no-sandbox"));
    return arguments;
}

}

QString measureChromium(Instruments &instruments, const QString &subject, const QString &program, int round)
{
    {
        LaunchedProgram portal(program, {});
        portal.setArguments(appArguments(portal.home(), demoaddresses::portal(round)));
        if (!portal.start())
            return QStringLiteral("%1 did not start").arg(program);
        const Clock::time_point start = portal.startedAt();
        std::optional<Clock::time_point> mapped;
        std::optional<Clock::time_point> painted;
        pollUntil(30s, [&] {
            const Clock::time_point now = Clock::now();
            const QList<QRect> windows = instruments.screen.windowsOf(portal.pid());
            // With no window yet, polling goes on unless the browser has exited.
            if (windows.isEmpty())
                return !portal.isRunning();
            if (!mapped)
                mapped = now;
            // painted is overwritten on every poll that sees buttons, but the poll stops on the
            // first such sighting, so it holds the earliest one.
            if (!pageprobes::portalButtons(instruments.screen, windows.constFirst()).isEmpty())
                painted = now;
            return painted || !portal.isRunning();
        });
        // The request time comes from the site's log, read once after polling: the first portal
        // request at or after the launch.
        const std::optional<Clock::time_point> requested
            = instruments.site.firstAfter(start, demoaddresses::portalTarget());
        // mapped needs no check here: painted is only set on a poll that found a window, and that
        // poll sets mapped first.
        if (!painted || !requested)
            return QStringLiteral("chromium did not show the portal\n") + portal.outputTail();
        instruments.figures.add(subject, Measure::WindowMapped, secondsBetween(start, *mapped));
        instruments.figures.add(subject, Measure::PortalRequested, secondsBetween(start, *requested));
        instruments.figures.add(subject, Measure::PortalPainted, secondsBetween(start, *painted));
        pause(1s);
        // Idle CPU is sampled over five seconds, after a one-second settle.
        instruments.figures.add(subject, Measure::IdleCpu, processtree::cpuPercentOver(portal.pid(), 5s));
        instruments.figures.add(subject, Measure::PssPortal, processtree::pssMegabytes(portal.pid()));
    }

    LaunchedProgram game(program, {});
    game.setArguments(appArguments(game.home(), demoaddresses::game(QStringLiteral("server=1"))));
    if (!game.start())
        return QStringLiteral("%1 did not start").arg(program);
    const bool painted = pollUntil(30s, [&] {
        const QList<QRect> windows = instruments.screen.windowsOf(game.pid());
        return (!windows.isEmpty() && pageprobes::gamePagePainted(instruments.screen, windows.constFirst()))
            || !game.isRunning();
    });
    // The poll also returns true when the browser exits, so a true result alone does not mean the
    // page showed; isRunning tells the two apart.
    if (!painted || !game.isRunning())
        return QStringLiteral("chromium did not show the game page\n") + game.outputTail();
    pause(1s);
    instruments.figures.add(subject, Measure::PssGame, processtree::pssMegabytes(game.pid()));
    return {};
}
