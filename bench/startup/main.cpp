// Start-up and hand-off times of the client, in one process as main() runs it:
// from process start to the launcher shown and to the portal loaded, and from a
// hand-off address to the game window showing the game page.
#include "tests/e2e/clientfixture.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <QWindow>

#include <algorithm>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

}

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    e2e::isolateUserFolders();
    LorvaneApplication app(argc, argv);
    QTextStream out(stdout);

    e2e::Client client;
    if (!QTest::qWaitForWindowExposed(client.launcher.get(), 30000)) {
        out << "the launcher was not shown" << Qt::endl;
        return 1;
    }
    const double shown = sinceStart.nsecsElapsed() / 1e6;
    if (!e2e::waitForElement(client.launcher->browser(), QStringLiteral("server1"), 30000)) {
        out << "the portal did not load" << Qt::endl;
        return 1;
    }
    const double portal = sinceStart.nsecsElapsed() / 1e6;

    const int rounds = 5;
    QList<double> handOffs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer handOff;
        handOff.start();
        e2e::evaluate(client.launcher->browser(), QStringLiteral("document.getElementById('server1').click()"));
        if (!QTest::qWaitFor([&] { return client.game->isVisible(); }, 10000)
            || !e2e::waitForElement(client.game->browser(), QStringLiteral("next"), 10000)) {
            out << "the hand-off did not complete" << Qt::endl;
            return 1;
        }
        handOffs.append(handOff.nsecsElapsed() / 1e6);
        client.game->GraphicButton6Click();
        if (!e2e::waitForElement(client.launcher->browser(), QStringLiteral("server1"), 10000))
            return 1;
    }

    out << "process start -> launcher shown:      " << QString::number(shown, 'f', 1) << " ms" << Qt::endl;
    out << "process start -> portal loaded:       " << QString::number(portal, 'f', 1) << " ms" << Qt::endl;
    out << "hand-off -> game page shown (median of " << rounds << "): "
        << QString::number(median(handOffs), 'f', 1) << " ms" << Qt::endl;
    return 0;
}
