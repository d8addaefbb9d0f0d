/*
 * Prints the run's figures as a table with one row per measure and one column per subject. It then
 * prints, for each client, its medians set against the floors' and the goals they are meant to
 * meet. Rows fixes the table's order, labels and units. cell turns a subject's values for a row
 * into min/median/max, or into a count of the rounds that saw the event. ratio and difference
 * compare a client's median with a floor's, printing n/a when either median is missing.
 */
#include "bench/startup/report.h"

#include "bench/startup/figures.h"

#include <QTextStream>

namespace {

// Count rows hold 0 or 1 per round and print as how many rounds saw the event, not as
// min/median/max.
enum class Unit { Seconds, Percent, Megabytes, Count };

struct Row
{
    const char *label;
    Measure measure;
    Unit unit;
};

// Each of the 19 Measure values appears in exactly one row, and the rows print in this order.
const Row Rows[] = {
    {"exec -> window mapped", Measure::WindowMapped, Unit::Seconds},
    {"exec -> picture on screen", Measure::PictureShown, Unit::Seconds},
    {"picture gone again before the portal", Measure::PictureLost, Unit::Count},
    {"exec -> portal requested", Measure::PortalRequested, Unit::Seconds},
    {"exec -> portal painted", Measure::PortalPainted, Unit::Seconds},
    {"hand-off -> game window mapped", Measure::ColdMapped, Unit::Seconds},
    {"hand-off -> game page requested", Measure::ColdRequested, Unit::Seconds},
    {"hand-off -> game page painted", Measure::ColdPainted, Unit::Seconds},
    {"after back: -> game window mapped", Measure::WarmMapped, Unit::Seconds},
    {"after back: -> game page requested", Measure::WarmRequested, Unit::Seconds},
    {"after back: -> game page painted", Measure::WarmPainted, Unit::Seconds},
    {"after back: stale frame seen", Measure::WarmStale, Unit::Count},
    {"launcher page killed -> portal requested", Measure::LauncherKilledRequested, Unit::Seconds},
    {"launcher page killed -> portal painted", Measure::LauncherKilledPainted, Unit::Seconds},
    {"game page killed -> game page requested", Measure::GameKilledRequested, Unit::Seconds},
    {"game page killed -> game page painted", Measure::GameKilledPainted, Unit::Seconds},
    {"idle CPU %, portal shown, 5 s", Measure::IdleCpu, Unit::Percent},
    {"PSS MB, picture or portal shown", Measure::PssPortal, Unit::Megabytes},
    {"PSS MB, game page shown", Measure::PssGame, Unit::Megabytes},
};

// Widths are in characters. leftJustified pads text to them but does not cut longer text, so a
// long subject name pushes the columns after it to the right.
constexpr int LabelWidth = 42;
constexpr int ColumnWidth = 22;

QString number(double value, Unit unit)
{
    // Seconds get three decimals, so milliseconds show. Percent gets one decimal; megabytes and
    // counts get none.
    return QString::number(value, 'f', unit == Unit::Seconds ? 3 : unit == Unit::Percent ? 1 : 0);
}

QString cell(const Figures &figures, const QString &subject, const Row &row)
{
    const QList<double> values = figures.values(subject, row.measure);
    // A subject with no values for the row shows a dash rather than numbers.
    if (values.isEmpty())
        return QStringLiteral("-");
    // Example: values 0, 0 and 1 give "1 of 3".
    if (row.unit == Unit::Count) {
        int seen = 0;
        for (double value : values)
            seen += value > 0;
        return QStringLiteral("%1 of %2").arg(seen).arg(values.size());
    }
    // values() is sorted smallest first, so its first and last entries are the min and max. The
    // median is present because values is not empty. Example: "0.412/0.455/0.530".
    return number(values.constFirst(), row.unit) + QLatin1Char('/')
        + number(*figures.median(subject, row.measure), row.unit) + QLatin1Char('/')
        + number(values.constLast(), row.unit);
}

// "2.31x", or "n/a" where either median is missing.
QString ratio(const Figures &figures, const QString &subject, const QString &floor, Measure measure)
{
    const std::optional<double> value = figures.median(subject, measure);
    const std::optional<double> base = figures.median(floor, measure);
    // A floor median of zero or below prints n/a instead of being divided by.
    if (!value || !base || *base <= 0)
        return QStringLiteral("n/a");
    // Example: a client median of 1.2 over a floor median of 0.5 prints "2.40x".
    return QString::number(*value / *base, 'f', 2) + QLatin1Char('x');
}

// "+312 ms", the difference of the medians.
QString difference(const Figures &figures, const QString &subject, const QString &floor, Measure measure)
{
    const std::optional<double> value = figures.median(subject, measure);
    const std::optional<double> base = figures.median(floor, measure);
    if (!value || !base)
        return QStringLiteral("n/a");
    // Example: medians 0.342 and 0.030 give "+312 ms". A negative difference carries its own minus
    // sign from QString::number.
    const double milliseconds = (*value - *base) * 1000;
    return (milliseconds >= 0 ? QStringLiteral("+") : QString()) + QString::number(milliseconds, 'f', 0)
        + QStringLiteral(" ms");
}

void printGoals(QTextStream &out, const Figures &figures, const Subjects &subjects, const QString &client)
{
    // Each goal line is the label padded to 22 characters, then the result padded to 48, then the
    // goal.
    auto line = [&out](const char *what, const QString &reached, const char *goal) {
        out << "  " << QString::fromLatin1(what).leftJustified(22) << reached.leftJustified(48) << goal << Qt::endl;
    };
    out << Qt::endl << client << ", medians against the floors:" << Qt::endl;
    line("picture on screen", ratio(figures, client, subjects.pictureWindow, Measure::PictureShown)
             + QStringLiteral(" the picture window"),
         "goal <= 2x");
    line("portal painted",
         ratio(figures, client, subjects.webView, Measure::PortalPainted) + QStringLiteral(" the web view"),
         "goal <= 1.0x");
    line("game page requested",
         QStringLiteral("hand-off %1, after back %2")
             .arg(difference(figures, client, subjects.webView, Measure::ColdRequested),
                  difference(figures, client, subjects.webView, Measure::WarmRequested)),
         "goal <= +30 ms over a plain navigation");
    line("game page painted",
         QStringLiteral("hand-off %1, after back %2")
             .arg(ratio(figures, client, subjects.webView, Measure::ColdPainted),
                  ratio(figures, client, subjects.webView, Measure::WarmPainted)),
         "goal <= 1.3x a plain navigation");
    // Counts the rounds whose stale flag is exactly 1 against all rounds that recorded the flag.
    const QList<double> stale = figures.values(client, Measure::WarmStale);
    line("stale frame", QStringLiteral("seen after %1 of %2 returns").arg(stale.count(1.0)).arg(stale.size()),
         "goal none");
    // Without chromium measured there is no base to divide by, so a fixed n/a replaces both
    // ratios.
    line("PSS against chromium",
         !subjects.withChromium
             ? QStringLiteral("n/a (chromium --app not measured here)")
             : QStringLiteral("portal %1, game %2")
                   .arg(ratio(figures, client, subjects.chromium, Measure::PssPortal),
                        ratio(figures, client, subjects.chromium, Measure::PssGame)),
         "goal <= 0.6x chromium --app");
}

}

void printReport(QTextStream &out, const Figures &figures, const Subjects &subjects)
{
    // The chromium column is always printed. The loop below fills it with n/a when chromium was
    // not measured.
    const QStringList columns
        = QStringList{subjects.pictureWindow, subjects.webView, subjects.chromium} + subjects.clients;

    out << QStringLiteral("seconds unless named; min/median/max").leftJustified(LabelWidth);
    for (const QString &column : columns)
        out << column.leftJustified(ColumnWidth);
    out << Qt::endl;
    for (const Row &row : Rows) {
        out << QString::fromLatin1(row.label).leftJustified(LabelWidth);
        for (const QString &column : columns) {
            const bool absent = column == subjects.chromium && !subjects.withChromium;
            out << (absent ? QStringLiteral("n/a") : cell(figures, column, row)).leftJustified(ColumnWidth);
        }
        out << Qt::endl;
    }
    // The footnote explains how the hand-off and page-kill figures were taken, since the row
    // labels alone do not say.
    out << "hand-off: the client's, from a click on the portal's first server button, and after the back button\n"
           "from a click on the button in the portal's frame; the web view's, a plain navigation from a click on\n"
           "the portal's link to its own game page, the second after navigating back to the portal.\n"
           "page killed: the client's alone, SIGKILL to the window's page process with its page at rest, once in\n"
           "each window per start, timed to the page's address asked for again and to the page on screen again."
        << Qt::endl;
    // One goal block is printed per client column, in the order the columns appear.
    for (const QString &client : subjects.clients)
        printGoals(out, figures, subjects, client);
}
