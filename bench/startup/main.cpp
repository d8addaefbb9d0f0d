// The client's start-up and hand-offs measured from outside, as a player sees
// them on the X display, against floors built beside it: a bare window showing
// the launcher's picture, a bare web view, and chromium --app where installed.
// Then, in the client alone, each window's page brought back after its page
// process is killed. Rounds are interleaved between the subjects. Prints
// figures only; exits non-zero only when something could not be measured.
#include "bench/startup/chromiumround.h"
#include "bench/startup/clientround.h"
#include "bench/startup/clock.h"
#include "bench/startup/figures.h"
#include "bench/startup/instruments.h"
#include "bench/startup/pageprobes.h"
#include "bench/startup/picturewindowround.h"
#include "bench/startup/report.h"
#include "bench/startup/requestlog.h"
#include "bench/startup/webviewround.h"
#include "bench/startup/xscreen.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <sys/resource.h>

namespace {

const QString Chromium = QStringLiteral("/usr/bin/chromium");

// This process's own user and system time so far, in seconds: its polling
// shares the machine with what it measures.
double ownCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The client's column for a renderer mode; "own" leaves the choice to the client.
QString clientSubject(const QString &renderer)
{
    return QStringLiteral("client (%1)")
        .arg(renderer == QLatin1String("own") ? QStringLiteral("own choice") : renderer);
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures the client's start-up and hand-offs from outside against bare floors, and its pages' return "
        "after their page process is killed. Run it on an X display "
        "without a window manager, for example: xvfb-run -a -s \"-screen 0 1600x900x24\" bench-startup"));
    parser.addHelpOption();
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Rounds of every subject (default 5)."), QStringLiteral("n"),
                                          QStringLiteral("5"));
    const QCommandLineOption rendererOption(
        QStringLiteral("renderer"),
        QStringLiteral("The client's renderer, set through LORVANE_RENDERER: own (left to the client), software or "
                       "opengl; several separated by commas (default own)."),
        QStringLiteral("modes"), QStringLiteral("own"));
    const QCommandLineOption clientOption(QStringLiteral("client"),
                                          QStringLiteral("The client program (default this build's)."),
                                          QStringLiteral("path"), QStringLiteral(LORVANE_CLIENT_PROGRAM));
    parser.addOptions({roundsOption, rendererOption, clientOption});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool roundsOk = false;
    const int rounds = parser.value(roundsOption).toInt(&roundsOk);
    const QStringList renderers = parser.value(rendererOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList knownRenderers{QStringLiteral("own"), QStringLiteral("software"), QStringLiteral("opengl")};
    if (!roundsOk || rounds < 1 || renderers.isEmpty()
        || std::any_of(renderers.begin(), renderers.end(),
                       [&](const QString &mode) { return !knownRenderers.contains(mode); })) {
        err << parser.helpText();
        return 2;
    }

    XScreen screen;
    if (!screen.isOpen()) {
        err << "bench-startup: no X display" << Qt::endl;
        return 1;
    }
    const QImage picture(QStringLiteral(":/launcher/background.png"));
    const pageprobes::PictureProbe pictureProbe(picture);
    // The site's addresses are fixed, and the end-to-end tests use them too.
    RequestLog site;
    QString error;
    const bool serving = pollUntil(std::chrono::seconds(90), [&] {
        if (site.listen(&error))
            return true;
        err << "waiting for the demo site's addresses: " << error << Qt::endl;
        pause(std::chrono::seconds(3));
        return false;
    });
    if (!serving) {
        err << "bench-startup: the demo site cannot be served: " << error << Qt::endl;
        return 1;
    }
    Figures figures;
    Instruments instruments{screen, site, figures};

    const QString clientProgram = parser.value(clientOption);
    const bool clientBuilt = QFileInfo(clientProgram).isExecutable();
    Subjects subjects{QStringLiteral("picture window"), QStringLiteral("web view"), QStringLiteral("chromium --app"),
                      QFileInfo(Chromium).isExecutable(), {}};
    if (clientBuilt) {
        for (const QString &renderer : renderers)
            subjects.clients.append(clientSubject(renderer));
    }
    QMap<QString, QString> rendererLines;

    out << "bench-startup: " << rounds << " rounds, screen " << screen.size().width() << 'x' << screen.size().height()
        << ", client " << clientProgram << Qt::endl;
    const Clock::time_point runStart = Clock::now();
    QString failure;
    QString chromiumFailure;
    for (int round = 1; round <= rounds && failure.isEmpty(); ++round) {
        err << "round " << round << " of " << rounds << Qt::endl;
        failure = measurePictureWindow(instruments, subjects.pictureWindow, QStringLiteral(LORVANE_PICTURE_FLOOR),
                                       pictureProbe);
        if (failure.isEmpty())
            failure = measureWebView(instruments, subjects.webView, QStringLiteral(LORVANE_WEBVIEW_FLOOR), round);
        // chromium is a yardstick from outside the project: when it cannot be
        // measured here, the run goes on without it.
        if (failure.isEmpty() && subjects.withChromium) {
            chromiumFailure = measureChromium(instruments, subjects.chromium, Chromium, round);
            subjects.withChromium = chromiumFailure.isEmpty();
        }
        for (const QString &renderer : renderers) {
            if (!failure.isEmpty() || !clientBuilt)
                break;
            ClientRound client(instruments, clientSubject(renderer), clientProgram,
                               renderer == QLatin1String("own") ? QString() : renderer, pictureProbe);
            failure = client.run();
            if (!client.rendererLine().isEmpty())
                rendererLines.insert(clientSubject(renderer), client.rendererLine());
        }
    }

    printReport(out, figures, subjects);
    const double ownShare = 100 * ownCpuSeconds() / secondsBetween(runStart, Clock::now());
    out << "bench-startup itself: " << QString::number(ownShare, 'f', 1) << " % of one core over the run" << Qt::endl;
    for (auto line = rendererLines.constBegin(); line != rendererLines.constEnd(); ++line)
        out << line.key() << " said: " << line.value() << Qt::endl;
    if (!chromiumFailure.isEmpty())
        out << "chromium --app left out: " << chromiumFailure << Qt::endl;
    if (!failure.isEmpty()) {
        out << "could not measure: " << failure << Qt::endl;
        return 1;
    }
    if (!clientBuilt) {
        out << "could not measure the client: " << clientProgram << " is not built" << Qt::endl;
        return 1;
    }
    return 0;
}
