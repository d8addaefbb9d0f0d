/*
 * Drives one measured run of the client from outside, through its windows on the X screen, the
 * demo site's request log and its page processes. run calls the steps in a fixed order. startUp
 * times the launcher, handOff times a cold and then a warm move to the game window, and goBack
 * returns to the portal in between. killPages then times each page's recovery after its process is
 * killed. Windows are told apart only by size, every figure goes into m_instruments.figures under
 * m_subject, and each failure returns its reason followed by the client's output tail.
 */
#include "bench/startup/clientround.h"

#include "bench/startup/demoaddresses.h"
#include "bench/startup/instruments.h"
#include "bench/startup/pagekill.h"
#include "bench/startup/pageprobes.h"
#include "bench/startup/pageprocesses.h"
#include "bench/startup/processtree.h"
#include "bench/startup/requestlog.h"
#include "bench/startup/xscreen.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// A launcher window is recognised by this exact size; launcherWindow and gameWindow both depend on
// it.
const QSize LauncherSize(1127, 621);

// The launcher's page area.
QRect launcherPage(const QRect &launcher)
{
    // For a launcher at (100,50), the page is 605x365 at (585,245).
    return {launcher.topLeft() + QPoint(485, 195), QSize(605, 365)};
}

// Below the game window's 2-pixel frame and 45-pixel bar.
QRect gamePage(const QRect &game)
{
    // A 900x700 game window at (0,0) gives a page at (2,47), 896x651 in size.
    return game.adjusted(2, 47, -2, -2);
}

// The back button: 0..81 x 18..42 in the bar's right panel, 422 pixels wide
// at the window's right end, inside the frame.
QPoint backButton(const QRect &game)
{
    // x lands 40 pixels into the panel, inside the button's 0..81 span, and y lands 30 below the
    // top, inside 18..42. A 1000-pixel-wide window at x 0 gives x 616.
    return {game.x() + game.width() - 2 - 422 + 40, game.y() + 2 + 30};
}

}

ClientRound::ClientRound(Instruments &instruments, const QString &subject, const QString &program,
                         const QString &renderer, const pageprobes::PictureProbe &picture)
    : m_instruments(instruments)
    , m_subject(subject)
    , m_picture(picture)
    , m_client(program, {})
{
    // LORVANE_RENDERER is set only when a renderer is given; otherwise the client's environment is
    // left as LaunchedProgram built it.
    if (!renderer.isEmpty())
        m_client.setEnvironmentValue(QStringLiteral("LORVANE_RENDERER"), renderer);
}

QString ClientRound::run()
{
    if (!m_client.start())
        return failure(QStringLiteral("the client did not start"));
    if (!startUp())
        return failure(QStringLiteral("the launcher did not show its picture and the portal"));
    // Each window's page gets a process of its own, started for its first page
    // (the engine's own warm-up process, where it keeps one, comes later): the
    // launcher's is the oldest on the portal's first paint, the game window's the
    // oldest of those that came with the first hand-off.
    const QList<qint64> portalPageProcesses = pageprocesses::of(m_client.pid());
    if (portalPageProcesses.isEmpty())
        return failure(QStringLiteral("no page process was found for the portal"));
    pause(1s);
    m_instruments.figures.add(m_subject, Measure::IdleCpu, processtree::cpuPercentOver(m_client.pid(), 5s));
    m_instruments.figures.add(m_subject, Measure::PssPortal, processtree::pssMegabytes(m_client.pid()));

    // The player's way into a game: the portal's first server button.
    const std::optional<QRect> launcher = launcherWindow();
    const QList<QRect> buttons
        = launcher ? pageprobes::portalButtons(m_instruments.screen, launcherPage(*launcher)) : QList<QRect>();
    if (buttons.isEmpty())
        return failure(QStringLiteral("the portal's server button went away"));
    // The click returns its own instant, which handOff takes as its start. The empty image marks
    // this hand-off as cold.
    if (!handOff(m_instruments.screen.click(buttons.constFirst().center()), {}, Measure::ColdMapped,
                 Measure::ColdRequested, Measure::ColdPainted))
        return failure(QStringLiteral("the portal's server button did not hand the game over"));
    const QList<qint64> pageProcesses = pageprocesses::of(m_client.pid());
    const auto newProcess = std::find_if(pageProcesses.begin(), pageProcesses.end(), [&](qint64 process) {
        return !portalPageProcesses.contains(process);
    });
    if (newProcess == pageProcesses.end())
        return failure(QStringLiteral("the game page got no page process of its own"));
    const qint64 gamePageProcess = *newProcess;
    pause(1s);
    m_instruments.figures.add(m_subject, Measure::PssGame, processtree::pssMegabytes(m_client.pid()));
    const std::optional<QRect> game = gameWindow();
    if (!game)
        return failure(QStringLiteral("the game window went away"));
    // This game's texts are captured now, so the warm hand-off can tell a leftover frame of this
    // game from the new game's.
    const QImage previousGame = pageprobes::gamePageTexts(m_instruments.screen, gamePage(*game));

    if (!goBack())
        return failure(QStringLiteral("the back button did not bring the portal back"));
    // Another game, so that its page's texts differ from the previous one's: the
    // button in the portal's frame.
    const std::optional<QRect> portal = launcherWindow();
    const std::optional<QRect> frame
        = portal ? pageprobes::frameButton(m_instruments.screen, launcherPage(*portal)) : std::nullopt;
    if (!frame)
        return failure(QStringLiteral("the button in the portal's frame did not come back"));
    if (!handOff(m_instruments.screen.click(frame->center()), previousGame, Measure::WarmMapped,
                 Measure::WarmRequested, Measure::WarmPainted))
        return failure(QStringLiteral("the button in the portal's frame did not hand the game over"));
    // The game page process passed on is the one found right after the cold hand-off.
    return killPages(gamePageProcess);
}

QString ClientRound::rendererLine() const
{
    // The first output line that mentions the renderer, in either case, is returned; later ones
    // are ignored.
    for (const QByteArray &line : m_client.output().split('\n')) {
        if (line.contains("renderer") || line.contains("Renderer"))
            return QString::fromUtf8(line.trimmed());
    }
    return {};
}

bool ClientRound::startUp()
{
    // Times start-up from the client's start instant. mapped, shown and painted are each set on
    // their first sighting only, so each holds the earliest poll, at 2 ms granularity, that saw
    // it.
    const Clock::time_point start = m_client.startedAt();
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> shown;
    std::optional<Clock::time_point> painted;
    bool lost = false;
    pollUntil(30s, [&] {
        const Clock::time_point now = Clock::now();
        const std::optional<QRect> launcher = launcherWindow();
        const bool pictureOnScreen = launcher && m_picture.shown(m_instruments.screen, launcher->topLeft());
        if (launcher && !mapped)
            mapped = now;
        if (pictureOnScreen && !shown)
            shown = now;
        // Once on screen the picture stays: a window made anew, or drawn over, loses it.
        if (shown && !pictureOnScreen)
            lost = true;
        if (launcher && !painted && !pageprobes::portalButtons(m_instruments.screen, launcherPage(*launcher)).isEmpty())
            painted = now;
        // Polling ends once both the picture and the buttons have been seen, or once the client
        // exits.
        return (shown && painted) || !m_client.isRunning();
    });
    const std::optional<Clock::time_point> requested
        = m_instruments.site.firstAfter(start, demoaddresses::portalTarget());
    // mapped needs no check: shown is only set on a poll that found a launcher, and that poll sets
    // mapped too.
    if (!shown || !painted || !requested)
        return false;
    m_instruments.figures.add(m_subject, Measure::WindowMapped, secondsBetween(start, *mapped));
    m_instruments.figures.add(m_subject, Measure::PictureShown, secondsBetween(start, *shown));
    m_instruments.figures.add(m_subject, Measure::PortalRequested, secondsBetween(start, *requested));
    m_instruments.figures.add(m_subject, Measure::PortalPainted, secondsBetween(start, *painted));
    // PictureLost goes in as 1 or 0, so it is stored with the same figures as the times.
    m_instruments.figures.add(m_subject, Measure::PictureLost, lost ? 1 : 0);
    return true;
}

// Times a move to the game window from start, the click instant. A null previousGame makes it
// cold, and painted is the first poll on which the page looks painted. Otherwise it is warm:
// frames are checked against the previous game, and stale records whether any leftover showed.
bool ClientRound::handOff(Clock::time_point start, const QImage &previousGame, Measure mappedMeasure,
                          Measure requestedMeasure, Measure paintedMeasure)
{
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> painted;
    std::optional<Clock::time_point> requested;
    bool stale = false;
    pollUntil(15s, [&] {
        const Clock::time_point now = Clock::now();
        // The request is looked up again on every poll, so it is found whether it lands before or
        // after the window maps.
        requested = m_instruments.site.firstAfter(start, demoaddresses::GameTarget);
        const std::optional<QRect> game = gameWindow();
        // With no game window, polling goes on unless the client has exited.
        if (!game)
            return !m_client.isRunning();
        if (!mapped)
            mapped = now;
        const QRect page = gamePage(*game);
        if (previousGame.isNull()) {
            if (pageprobes::gamePagePainted(m_instruments.screen, page))
                painted = now;
        } else if (!m_instruments.site.firstAfter(start, demoaddresses::GameStyleTarget)) {
            // Nothing of the new page can show before its style sheet is asked
            // for: the game's colours now are the previous game's.
            stale = stale || pageprobes::gameBackgroundShown(m_instruments.screen, page);
        } else if (pageprobes::gamePagePainted(m_instruments.screen, page)) {
            // So are the texts the previous game left.
            if (pageprobes::sameFrame(pageprobes::gamePageTexts(m_instruments.screen, page), previousGame))
                stale = true;
            else
                painted = now;
        }
        // A warm run only ends on a painted frame whose texts differ from previousGame. A page
        // that never changes therefore fails after 15 seconds.
        return (painted && requested) || !m_client.isRunning();
    });
    if (!painted || !requested)
        return false;
    m_instruments.figures.add(m_subject, mappedMeasure, secondsBetween(start, *mapped));
    m_instruments.figures.add(m_subject, requestedMeasure, secondsBetween(start, *requested));
    m_instruments.figures.add(m_subject, paintedMeasure, secondsBetween(start, *painted));
    // WarmStale is recorded only for warm hand-offs: 1 if any polled frame showed the previous
    // game's colours or texts.
    if (!previousGame.isNull())
        m_instruments.figures.add(m_subject, Measure::WarmStale, stale ? 1 : 0);
    return true;
}

// Clicks the back button. The portal counts as back only when the game window is gone, a launcher
// is found, the site has logged a frame request since the click, and the frame's button is on
// screen.
bool ClientRound::goBack()
{
    const std::optional<QRect> game = gameWindow();
    if (!game)
        return false;
    const Clock::time_point click = m_instruments.screen.click(backButton(*game));
    const bool back = pollUntil(15s, [&] {
        const std::optional<QRect> launcher = launcherWindow();
        return !gameWindow() && launcher && m_instruments.site.firstAfter(click, demoaddresses::FrameTarget)
            && pageprobes::frameButton(m_instruments.screen, launcherPage(*launcher));
    });
    // The portal's layout settles before its button is clicked.
    pause(300ms);
    // back is returned after the pause, so a timeout also costs the extra 300 ms.
    return back;
}

// Kills the game page's process first, then goes back and kills the launcher page's. The process
// list is read again before the second kill, because the game page came back in a different
// process.
QString ClientRound::killPages(qint64 gamePageProcess)
{
    // Pages at rest, not still loading, are killed.
    pause(1s);
    const bool gameBack = killPage(
        gamePageProcess, demoaddresses::GameTarget,
        [this] {
            const std::optional<QRect> game = gameWindow();
            return game && pageprobes::gamePagePainted(m_instruments.screen, gamePage(*game));
        },
        Measure::GameKilledRequested, Measure::GameKilledPainted);
    if (!gameBack)
        return failure(QStringLiteral("the game page did not come back after its process was killed"));
    // The game page came back in the newest page process.
    const QList<qint64> afterGameKill = pageprocesses::of(m_client.pid());
    // An empty list leaves 0 as gameNow, and then any process qualifies as the launcher's below.
    const qint64 gameNow = afterGameKill.isEmpty() ? 0 : afterGameKill.constLast();
    if (!goBack())
        return failure(QStringLiteral("the back button did not bring the portal back after the game page's return"));
    pause(1s);
    // The launcher's page is in the other one: the process it had all along,
    // or a new one where it gave its process back behind the game window.
    const QList<qint64> pageProcesses = pageprocesses::of(m_client.pid());
    // Searching from the list's end picks the last listed process that is not the game's.
    const auto launcherProcess = std::find_if(pageProcesses.rbegin(), pageProcesses.rend(),
                                              [&](qint64 process) { return process != gameNow; });
    if (launcherProcess == pageProcesses.rend())
        return failure(QStringLiteral("no page process was found for the portal after the return"));
    const qint64 launcherPageProcess = *launcherProcess;
    const bool portalBack = killPage(
        launcherPageProcess, demoaddresses::portalTarget(),
        [this] {
            const std::optional<QRect> launcher = launcherWindow();
            return launcher && !pageprobes::portalButtons(m_instruments.screen, launcherPage(*launcher)).isEmpty();
        },
        Measure::LauncherKilledRequested, Measure::LauncherKilledPainted);
    if (!portalBack)
        return failure(QStringLiteral("the portal did not come back after the launcher page's process was killed"));
    return {};
}

// Hands the timing to pagekill::timeReturn and records its requested and painted figures. An empty
// result means failure, with nothing recorded.
bool ClientRound::killPage(qint64 process, const QByteArray &target, const std::function<bool()> &painted,
                           Measure requestedMeasure, Measure paintedMeasure)
{
    const std::optional<pagekill::Return> back
        = pagekill::timeReturn(m_instruments, m_client, process, target, painted);
    if (!back)
        return false;
    m_instruments.figures.add(m_subject, requestedMeasure, back->requested);
    m_instruments.figures.add(m_subject, paintedMeasure, back->painted);
    return true;
}

// Returns the first of the client's windows that has the launcher's exact size.
std::optional<QRect> ClientRound::launcherWindow()
{
    for (const QRect &window : m_instruments.screen.windowsOf(m_client.pid())) {
        if (window.size() == LauncherSize)
            return window;
    }
    return std::nullopt;
}

// Any window that is not launcher-sized counts as the game's; if there are several, the first one
// listed wins.
std::optional<QRect> ClientRound::gameWindow()
{
    for (const QRect &window : m_instruments.screen.windowsOf(m_client.pid())) {
        if (window.size() != LauncherSize)
            return window;
    }
    return std::nullopt;
}

QString ClientRound::failure(const QString &what) const
{
    // The reason comes first, and the client's output tail follows on the next lines.
    return what + QLatin1Char('\n') + m_client.outputTail();
}
