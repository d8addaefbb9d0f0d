#pragma once
#include "bench/startup/clock.h"
#include "bench/startup/figures.h"
#include "bench/startup/launchedprogram.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <optional>

struct Instruments;
namespace pageprobes { class PictureProbe; }

// One start of the client, measured from outside: exec -> launcher mapped ->
// picture on screen (and whether it leaves again) -> portal requested ->
// painted; idle CPU and PSS with the
// portal shown; a click on the portal's first server button -> game window
// mapped -> game page requested -> painted, PSS with the game shown; the game
// window's back button; a second hand-off by a click on the button in the
// portal's frame, watched for frames of the previous game. Last, the game
// page's process killed -> game page requested -> painted again; back to the
// portal, and the launcher page's process killed -> portal requested ->
// painted again: once in each window, as a page that keeps crashing gets the
// client's error view instead.
class ClientRound
{
public:
    // An empty renderer leaves the choice to the client.
    ClientRound(Instruments &instruments, const QString &subject, const QString &program, const QString &renderer,
                const pageprobes::PictureProbe &picture);
    // Empty when every figure was taken, else why not.
    QString run();
    // The client's own line about the renderer it runs with, if it wrote one.
    QString rendererLine() const;

private:
    bool startUp();
    bool handOff(Clock::time_point start, const QImage &previousGame, Measure mapped, Measure requested,
                 Measure painted);
    bool goBack();
    // Empty when both pages came back, else why not.
    QString killPages(qint64 gamePageProcess);
    bool killPage(qint64 process, const QByteArray &target, const std::function<bool()> &painted,
                  Measure requestedMeasure, Measure paintedMeasure);
    std::optional<QRect> launcherWindow();
    std::optional<QRect> gameWindow();
    QString failure(const QString &what) const;

    Instruments &m_instruments;
    QString m_subject;
    const pageprobes::PictureProbe &m_picture;
    LaunchedProgram m_client;
};
