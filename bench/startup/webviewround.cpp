/*
 * Times one start of the bare web view, from launch through two clicks on the portal's plain link.
 * The view is launched on the round's portal address, and the screen is polled until the portal's
 * buttons show; the site's request log then gives the portal request's arrival, and idle CPU and
 * PSS follow. followGameLink clicks the link and polls for both the game page's paint and its
 * logged request. It runs twice: cold, then warm after the portal address is sent on the view's
 * input. Every figure goes to instruments.figures, timed from a start instant; the first step that
 * fails returns its reason with the program's output tail.
 */
#include "bench/startup/webviewround.h"

#include "bench/startup/demoaddresses.h"
#include "bench/startup/figures.h"
#include "bench/startup/instruments.h"
#include "bench/startup/launchedprogram.h"
#include "bench/startup/pageprobes.h"
#include "bench/startup/processtree.h"
#include "bench/startup/requestlog.h"
#include "bench/startup/xscreen.h"

using namespace std::chrono_literals;

namespace {

// Clicks the portal's plain link to its own game page and times that page's
// request and paint from the click.
bool followGameLink(Instruments &instruments, LaunchedProgram &view, const QRect &page, const QString &subject,
                    Measure requestedMeasure, Measure paintedMeasure)
{
    // The link is taken as the fourth button, so fewer than four leaves nothing to click.
    const QList<QRect> buttons = pageprobes::portalButtons(instruments.screen, page);
    if (buttons.size() < 4)
        return false;
    // Times run from the instant the release was sent, not from the press.
    const Clock::time_point start = instruments.screen.click(buttons.at(3).center());
    std::optional<Clock::time_point> painted;
    std::optional<Clock::time_point> requested;
    // painted keeps its first sighting, while requested is looked up in the log anew on each pass;
    // the poll also ends early if the view exits.
    pollUntil(15s, [&] {
        const Clock::time_point now = Clock::now();
        if (!painted && pageprobes::gamePagePainted(instruments.screen, page))
            painted = now;
        requested = instruments.site.firstAfter(start, demoaddresses::LinkedGameTarget);
        return (painted && requested) || !view.isRunning();
    });
    if (!painted || !requested)
        return false;
    instruments.figures.add(subject, requestedMeasure, secondsBetween(start, *requested));
    instruments.figures.add(subject, paintedMeasure, secondsBetween(start, *painted));
    return true;
}

}

QString measureWebView(Instruments &instruments, const QString &subject, const QString &program, int round)
{
    LaunchedProgram view(program, {demoaddresses::portal(round)});
    if (!view.start())
        return QStringLiteral("%1 did not start").arg(program);
    const Clock::time_point start = view.startedAt();
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> painted;
    QRect page;
    // mapped is the first poll that sees any window; painted is set once the portal's buttons show
    // in the first window, which also becomes the page area used by every later click and probe.
    pollUntil(30s, [&] {
        const Clock::time_point now = Clock::now();
        const QList<QRect> windows = instruments.screen.windowsOf(view.pid());
        if (!windows.isEmpty()) {
            page = windows.constFirst();
            if (!mapped)
                mapped = now;
            if (!pageprobes::portalButtons(instruments.screen, page).isEmpty())
                painted = now;
        }
        return painted.has_value() || !view.isRunning();
    });
    // Looked up once after the poll, since the log keeps every arrival at or after start.
    const std::optional<Clock::time_point> requested
        = instruments.site.firstAfter(start, demoaddresses::portalTarget());
    if (!painted || !requested)
        return QStringLiteral("the web view did not show the portal\n") + view.outputTail();
    instruments.figures.add(subject, Measure::WindowMapped, secondsBetween(start, *mapped));
    instruments.figures.add(subject, Measure::PortalRequested, secondsBetween(start, *requested));
    instruments.figures.add(subject, Measure::PortalPainted, secondsBetween(start, *painted));

    // A second's pause lets the page settle before CPU is measured over five seconds and PSS is
    // read.
    pause(1s);
    instruments.figures.add(subject, Measure::IdleCpu, processtree::cpuPercentOver(view.pid(), 5s));
    instruments.figures.add(subject, Measure::PssPortal, processtree::pssMegabytes(view.pid()));

    if (!followGameLink(instruments, view, page, subject, Measure::ColdRequested, Measure::ColdPainted))
        return QStringLiteral("the web view did not follow the portal's link to its game page\n") + view.outputTail();
    pause(1s);
    instruments.figures.add(subject, Measure::PssGame, processtree::pssMegabytes(view.pid()));

    // Sending the portal address on the view's input takes it back; the return counts once a frame
    // request after this instant is logged and the frame button shows.
    const Clock::time_point back = Clock::now();
    view.sendLine(demoaddresses::portal(round).toUtf8());
    if (!pollUntil(15s, [&] {
            return instruments.site.firstAfter(back, demoaddresses::FrameTarget)
                && pageprobes::frameButton(instruments.screen, page);
        }))
        return QStringLiteral("the web view did not go back to the portal\n") + view.outputTail();
    // The portal's layout settles before its link is clicked.
    pause(300ms);
    if (!followGameLink(instruments, view, page, subject, Measure::WarmRequested, Measure::WarmPainted))
        return QStringLiteral("the web view did not follow the portal's link again\n") + view.outputTail();
    return {};
}
