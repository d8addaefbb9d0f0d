#include "browser/browserpage.h"

#include "browser/pagedialogs.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QGuiApplication>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWidget>

#include <algorithm>

namespace {

// Runs in an isolated world at document creation in every frame; the page's own
// scripts can neither see nor call it. The token keeps a page's console.log from
// passing for a report.
const char ReporterScript[] = R"JS(
(function () {
    if (window.lorvaneReporter)
        return;
    window.lorvaneReporter = true;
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

const char ReporterName[] = "lorvane-reporter";

// The engine asks for a page's leave prompt as a confirm box with this text of its own.
QString leavePromptText()
{
    return QCoreApplication::translate(
        "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

}

// The reporter is the profile's, so that it is in every document of its pages
// from the first: a page opened as a new window shows its first document before
// a script of the page itself would reach it. The token travels in its name.
BrowserPage::BrowserPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    QWebEngineScriptCollection *scripts = profile->scripts();
    const QString prefix = QLatin1String(ReporterName) + QLatin1Char(' ');
    const QList<QWebEngineScript> all = scripts->toList();
    const auto found = std::find_if(all.cbegin(), all.cend(),
                                    [&](const QWebEngineScript &script) { return script.name().startsWith(prefix); });
    if (found != all.cend()) {
        m_token = found->name().mid(prefix.size());
        return;
    }
    m_token = QString::number(QRandomGenerator::system()->generate64(), 36);
    QWebEngineScript reporter;
    reporter.setName(prefix + m_token);
    reporter.setInjectionPoint(QWebEngineScript::DocumentCreation);
    reporter.setRunsOnSubFrames(true);
    reporter.setWorldId(QWebEngineScript::ApplicationWorld);
    reporter.setSourceCode(QString::fromLatin1(ReporterScript).arg(m_token));
    scripts->insert(reporter);
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                           int, const QString &)
{
    const QString prefix = m_token + QLatin1Char(' ');
    if (!message.startsWith(prefix))
        return;
    const QStringView rest = QStringView(message).mid(prefix.size());
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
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

QWidget *BrowserPage::window() const
{
    QWidget *view = QWebEngineView::forPage(this);
    return view ? view->window() : nullptr;
}

QString BrowserPage::boxTitle(const QUrl &securityOrigin) const
{
    const QString pageTitle = title();
    // Without a title of its own the engine gives the page's address.
    if (!pageTitle.isEmpty() && pageTitle != url().toString() && pageTitle != url().toDisplayString())
        return pageTitle;
    const QString host = securityOrigin.host().isEmpty() ? url().host() : securityOrigin.host();
    return host.isEmpty() ? QGuiApplication::applicationDisplayName() : host;
}

void BrowserPage::javaScriptAlert(const QUrl &securityOrigin, const QString &text)
{
    PageDialogs::alert(window(), boxTitle(securityOrigin), text);
}

bool BrowserPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &text)
{
    if (text != leavePromptText())
        return PageDialogs::confirm(window(), boxTitle(securityOrigin), text);
    if (m_leaveConfirmed)
        return true;
    if (PageDialogs::confirmLeave(window(), boxTitle(securityOrigin)))
        return true;
    emit leaveRefused();
    return false;
}

bool BrowserPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &text, const QString &defaultAnswer,
                                   QString *answer)
{
    return PageDialogs::prompt(window(), boxTitle(securityOrigin), text, defaultAnswer, answer);
}

QStringList BrowserPage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &)
{
    return PageDialogs::chooseFiles(window(), mode == FileSelectOpenMultiple, oldFiles);
}
