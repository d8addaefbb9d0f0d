#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What a round can measure; times in seconds.
enum class Measure {
    WindowMapped,       // exec -> the first window on screen
    PictureShown,       // exec -> the launcher's picture on screen
    PictureLost,        // 1 if the picture left the screen again before the portal was painted, else 0
    PortalRequested,    // exec -> the demo site sees the portal's page asked for
    PortalPainted,      // exec -> the portal on screen
    ColdMapped,         // first hand-off -> the game window on screen
    ColdRequested,      // first hand-off -> the game page asked for
    ColdPainted,        // first hand-off -> the game page on screen
    WarmMapped,         // hand-off after going back -> the game window on screen
    WarmRequested,
    WarmPainted,
    WarmStale,          // 1 if the game window showed the previous game's frame, else 0
    LauncherKilledRequested, // the launcher's page process killed -> the portal asked for again
    LauncherKilledPainted,   // -> the portal on screen again
    GameKilledRequested,     // the game window's page process killed -> the game page asked for again
    GameKilledPainted,       // -> the game page on screen again
    IdleCpu,            // percent of one core, portal shown
    PssPortal,          // megabytes, first screen shown
    PssGame,            // megabytes, game page shown
};

// Every figure of the run, by subject (a floor or the client) and measure.
class Figures
{
public:
    void add(const QString &subject, Measure measure, double value);
    // Smallest first.
    QList<double> values(const QString &subject, Measure measure) const;
    // The median, if the subject has that measure.
    std::optional<double> median(const QString &subject, Measure measure) const;

private:
    QHash<QString, QHash<Measure, QList<double>>> m_values;
};
