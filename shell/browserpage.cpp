/*
 * Injects a reporter script into every frame's isolated world and turns its console lines into
 * three signals. Each line starts with a random token made per page; javaScriptConsoleMessage
 * drops messages without it, then splits the rest at the first space into a kind and an address.
 * The kinds are frame, load and client; any other kind is ignored.
 */
#include "shell/browserpage.h"

#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// Runs in an isolated world at document creation in every frame; the page's own
// scripts can neither see nor call it. The token keeps a page's console.log from
// passing for a report.
const char ReporterScript[] = R"JS(
(function () {
    const token = '%1';
    const report = console.log.bind(console);
    if (window !== window.top) {
        report(token + ' frame ' + location.href);
        window.addEventListener('load', () => report(token + ' load ' + location.href));
    }
    if (typeof navigation === 'undefined')
        return;
    navigation.addEventListener('navigate', (event) => {
        const url = event.destination.url;
        if (url.toLowerCase().startsWith('client:')) {
            event.preventDefault();
            report(token + ' client ' + url);
        }
    });
})();
)JS";

}

BrowserPage::BrowserPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_token(QString::number(QRandomGenerator::system()->generate64(), 36))
{
    QWebEngineScript reporter;
    reporter.setName(QStringLiteral("lorvane-reporter"));
    reporter.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // Subframes are needed, since the script reports frame and load only from frames other than
    // the top one.
    reporter.setRunsOnSubFrames(true);
    reporter.setWorldId(QWebEngineScript::ApplicationWorld);
    // The script's %1 becomes the token.
    reporter.setSourceCode(QString::fromLatin1(ReporterScript).arg(m_token));
    scripts().insert(reporter);
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                           int, const QString &)
{
    const QString prefix = m_token + QLatin1Char(' ');
    if (!message.startsWith(prefix))
        return;
    const QStringView rest = QStringView(message).mid(prefix.size());
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    // A prefixed line with nothing after a kind is dropped.
    if (space < 0)
        return;
    const QStringView kind = rest.left(space);
    const QString url = rest.mid(space + 1).toString();
    if (kind == u"frame")
        emit frameCommitted(url);
    else if (kind == u"load")
        emit frameLoaded(url);
    else if (kind == u"client")
        emit clientSchemeNavigation(url);
}
