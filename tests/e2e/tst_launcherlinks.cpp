// The launcher's site links, its cache clearing and its desktop shortcut.
#include "tests/e2e/clientfixture.h"

#include "buildconfig.h"
#include "app/desktopentry.h"
#include "app/shortcut.h"
#include "base/cachebuster.h"
#include "controls/picturebutton.h"
#include "launcher/siteurls.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>

#include <ctime>

using namespace e2e;

namespace {

// Stands in for the user's default browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

}

class LauncherLinksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    LauncherWindow *launcher = nullptr;
    LauncherPage *portal = nullptr;

    // The page area lies over the site links, as the launcher is drawn, so no
    // click of the window system reaches them: the button is pressed directly.
    void click(const char *button)
    {
        auto *widget = launcher->findChild<PictureButton *>(QLatin1String(button));
        QVERIFY2(widget, button);
        widget->click();
    }

    // Shows a page of the portal and waits until its document has loaded. The
    // two pages used here have titles of their own.
    bool show(const char *path, const QString &title, int timeoutMs)
    {
        portal->browser()->navigate(portalAddress(path));
        const QString loaded = QStringLiteral("complete|") + title;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            if (e2e::evaluate(portal->browser(), QStringLiteral("document.readyState + '|' + document.title")) == loaded)
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    bool showCached(int timeoutMs = 15000) { return show("/cache/page.html", QStringLiteral("缓存页"), timeoutMs); }
    bool showOther(int timeoutMs = 15000) { return show("/frame.html", QStringLiteral("快速进入"), timeoutMs); }

    qsizetype fetches(const QByteArray &target) const
    {
        qsizetype count = 0;
        for (const DemoServer::Request &request : client->server.requests())
            count += request.target == target ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase()
    {
        client = std::make_unique<e2e::TestClient>();
        launcher = client->launcher;
        portal = client->portal;
        QVERIFY(client->portalShown());
    }

    void cleanupTestCase() { client.reset(); }

    // Every portal load seeds the generator with the time and takes its first
    // number; each link click draws the next one. Channel and type stay put.
    void portalNumberThenSiteLinks()
    {
        UrlRecorder browser;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        const QList<QPair<const char *, int>> clicks = {
            {"officialSiteLink", 1}, {"topUpLink", 2}, {"serviceLink", 3}, {"gameCentreLink", 4}, {"serviceLink", 3}};

        // A second later than the portal on screen, so the address is a new one.
        const auto shown = std::time(nullptr);
        QTRY_VERIFY(std::time(nullptr) != shown);
        QSignalSpy navigations(portal->browser(), &WebBrowser::navigationCommitted);
        const auto before = std::time(nullptr);
        portal->loadPortal();
        const auto after = std::time(nullptr);
        const auto portalAddress = [&navigations] {
            for (const QList<QVariant> &navigation : navigations) {
                if (navigation.value(0).toString().contains(u"/hot_update/url_redirect/jump24.html"))
                    return navigation.value(0).toString();
            }
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!portalAddress().isEmpty(), 15000);
        QVERIFY(client->portalShown());
        for (const auto &[button, type] : clicks)
            click(button);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

        bool matched = false;
        for (auto seed = before; seed <= after && !matched; ++seed) {
            lorvane::CacheBuster sequence;
            sequence.seed(static_cast<unsigned int>(seed));
            const QString portal = lorvane::portalUrl(QString::fromLatin1(lorvane::build::PortalHost), 24, sequence.next());
            QStringList links;
            for (const auto &[button, type] : clicks) {
                links << QStringLiteral("http://%1/publish/hot_update/url_redirect/jump24.html?type=%2&ver=%3")
                             .arg(QLatin1String(lorvane::build::ResourceHost))
                             .arg(type)
                             .arg(sequence.next());
            }
            matched = portalAddress() == portal && browser.opened == links;
        }
        QVERIFY2(matched, qPrintable(portalAddress() + QStringLiteral(" then ") + browser.opened.join(u' ')));
    }

    // The engine keeps the cacheable page until the cache is cleared; its cookie
    // survives the clearing.
    void clearCache()
    {
        const QByteArray cached("/cache/page.html");
        QVERIFY(showCached());
        QCOMPARE(fetches(cached), 1);
        QVERIFY(showOther());
        QVERIFY(showCached());
        QCOMPARE(fetches(cached), 1);

        BoxSeen declined;
        answerNextBox(QMessageBox::No, &declined);
        click("clearCacheButton");
        QVERIFY(declined.shown);
        QVERIFY(showOther());
        QVERIFY(showCached());
        QCOMPARE(fetches(cached), 1);
        QCOMPARE(launcher->cursor().shape(), Qt::ArrowCursor);

        BoxSeen confirmed;
        answerNextBox(QMessageBox::Yes, &confirmed);
        click("clearCacheButton");
        QVERIFY(confirmed.shown);
        QCOMPARE(confirmed.text, QStringLiteral("确定要清除浏览器缓存？"));
        QCOMPARE(confirmed.title, QStringLiteral("确认"));
        QCOMPARE(confirmed.owner, launcher);
        QCOMPARE(launcher->cursor().shape(), Qt::ArrowCursor);

        // The engine clears its cache in the background, and a page asked for
        // meanwhile may never finish loading: ask again until the page is fetched.
        QElapsedTimer waited;
        waited.start();
        while (fetches(cached) == 1 && waited.elapsed() < 30000) {
            showOther(2000);
            showCached(2000);
        }
        QVERIFY(fetches(cached) >= 2);
        QVERIFY(client->server.requests().last().cookie.contains("lorvane_login=demo-player"));
    }

    // The fixture's home is fresh: the first start leaves an entry on the desktop
    // and in the applications menu, starting this executable with the client's icon.
    void desktopShortcut()
    {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        const QString menu = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        const QString icon = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/lorvane.png");

        QFile iconFile(icon);
        QVERIFY(iconFile.open(QIODevice::ReadOnly));
        QFile picture(QStringLiteral(":/lorvane.png"));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(iconFile.readAll(), picture.readAll());

        QFile entry(desktop + QStringLiteral("/Lorvane.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QCOMPARE(entry.readAll(), lorvane::desktopEntry(QStringLiteral("Lorvane"), QCoreApplication::applicationFilePath(), desktop, icon));
        QVERIFY(QFileInfo::exists(menu + u'/' + lorvane::MenuEntryId + QStringLiteral(".desktop")));
    }
};

LORVANE_E2E_MAIN(LauncherLinksTest)
#include "tst_launcherlinks.moc"
