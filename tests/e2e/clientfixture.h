#pragma once
// The real client, started in the test process as main() starts it, against the
// demo site on the build's loopback hosts. Each test executable gets its own
// home, data and desktop folders, so the engine's profile starts empty.

#include "app/application.h"
#include "app/clientstarter.h"
#include "app/renderer.h"
#include "bridge/requestviews.h"
#include "buildconfig.h"
#include "browser/webbrowser.h"
#include "controls/picturebutton.h"
#include "demo/demoserver.h"
#include "engine/client.h"
#include "engine/enginestart.h"
#include "game/gamewindow.h"
#include "launcher/launcherpage.h"
#include "launcher/launcherwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace e2e {

// Runs a script in the browser's page and waits for its result.
inline QVariant evaluate(WebBrowser *browser, const QString &script, int timeoutMs = 5000)
{
    QVariant result;
    QEventLoop loop;
    bool done = false;
    browser->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return result;
}

// Waits until a script gives true in the browser's page.
inline bool waitForScript(WebBrowser *browser, const QString &script, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (evaluate(browser, script).toBool())
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Waits until the browser shows a page whose document has the given element
// and has been read to its end: the pages' scripts come after their elements,
// and a click on an element before its script has run does nothing.
inline bool waitForElement(WebBrowser *browser, const QString &id, int timeoutMs = 15000)
{
    return waitForScript(
        browser, QStringLiteral("!!document.getElementById('%1') && document.readyState !== 'loading'").arg(id),
        timeoutMs);
}

using lorvane::commandBytes;

// An address of the demo portal: "http://" + portal host + path.
inline QString portalAddress(const QString &path)
{
    return QStringLiteral("http://%1%2").arg(QLatin1String(lorvane::build::PortalHost), path);
}

// The demo game page, with a query or other rest.
inline QString gameAddress(const char *rest)
{
    return portalAddress(QStringLiteral("/game.html") + QLatin1String(rest));
}

// Clicks a widget at its centre as the window system delivers a click: to its
// window object, which hands it to the widget.
inline void clickWidget(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

// Clicks a page's element at its centre as the window system delivers a click:
// to the window object of the browser's window. False when the page has no such element.
inline bool clickElement(WebBrowser *browser, const QString &id)
{
    const QVariantList centre = evaluate(browser, QStringLiteral(
        "(() => { const e = document.getElementById('%1'); if (!e) return [];"
        " const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        .arg(id)).toList();
    if (centre.size() != 2)
        return false;
    const QPointF inPage(centre.at(0).toDouble(), centre.at(1).toDouble());
    QWidget *window = browser->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      browser->mapTo(window, (inPage * browser->zoomFactor()).toPoint()));
    return true;
}

// Clicks a window's picture button by its name.
inline bool clickButton(QWidget *window, const char *name)
{
    auto *button = window->findChild<PictureButton *>(QLatin1String(name));
    if (!button)
        return false;
    clickWidget(button);
    return true;
}

// The game window in front, its page loaded and holding the keyboard.
inline bool gameInFront(GameWindow *game)
{
    WebBrowser *browser = game->browser();
    if (!game->isVisible())
        game->showFromTray();
    return QTest::qWaitFor([&] {
               if (!game->isActiveWindow())
                   game->activateWindow();
               browser->setFocus();
               return game->isActiveWindow() && browser->focusProxy()->hasFocus();
           }, 15000)
        && waitForScript(browser, QStringLiteral("document.readyState === 'complete' && document.hasFocus()"));
}

// Whether the page runs animation frames (it draws, and takes input) within the time.
inline bool pageDraws(WebBrowser *browser, int timeoutMs = 15000)
{
    evaluate(browser, QStringLiteral("window.framesSeen = 0; requestAnimationFrame(function count() {"
                                     " if (++framesSeen < 3) requestAnimationFrame(count); })"));
    return waitForScript(browser, QStringLiteral("window.framesSeen >= 3"), timeoutMs);
}

// A game page just handed over at times draws no frames, and drops clicks,
// until its window's size changes (an engine stall seen under Xvfb, older than
// the tests that meet it). Tests that click into the page start from one that draws.
inline bool gamePageDraws(GameWindow *game)
{
    if (pageDraws(game->browser(), 3000))
        return true;
    const bool maximised = game->maximised();
    game->setWindowMode(GameWindow::Mode::Toggle);
    game->setWindowMode(maximised ? GameWindow::Mode::Maximised : GameWindow::Mode::Normal);
    return pageDraws(game->browser());
}

// A key pressed as the window system delivers it: to the window object, which
// hands it to its focus widget. Never straight to a widget, which would skip the
// stage where the client's application-wide filter first sees a real key.
inline void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window->window()->windowHandle(), key, modifiers);
}

// What the next message box asked, answered with a given button.
struct BoxSeen
{
    QString text;
    QString title;
    QWidget *owner = nullptr;
    bool shown = false;
};

inline void answerNextBox(QMessageBox::StandardButton answer, BoxSeen *seen)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *seen = {box->text(), box->windowTitle(), box->parentWidget(), true};
        poll->deleteLater();
        box->button(answer)->click();
    });
    poll->start(10);
}

// The engine's module as the program loads it, linked into the test instead.
class LinkedEngine : public EngineModule
{
public:
    std::unique_ptr<EngineClient> start(const LauncherFrame &launcher, ClientPorts ports,
                                        bool softwareRenderer) override
    {
        return startEngine(launcher, ports, softwareRenderer);
    }
};

// The client started as main() starts it: the launcher's picture, then the
// engine behind it. The renderer is the one main() chose for this machine.
class StartedClient
{
public:
    explicit StartedClient(ClientPorts ports = {})
        : starter([this](QString *) { return &m_engine; }, softwareRendererChosen(), ports)
    {
    }

    // Shows the picture; true once the engine runs.
    bool start(int timeoutMs = 30000)
    {
        QSignalSpy ready(&starter, &ClientStarter::ready);
        starter.start();
        return ready.wait(timeoutMs);
    }

    // The engine's side, once started.
    Client *client() const { return static_cast<Client *>(starter.engine()); }
    LauncherWindow *launcher() const { return starter.launcher(); }
    LauncherPage *portal() const { return client()->launcher(); }
    GameWindow *game() const { return client()->game(); }

private:
    LinkedEngine m_engine;

public:
    ClientStarter starter;
};

// The client as main() builds it, on free bridge ports, with the demo site
// serving the build's loopback hosts.
class TestClient
{
public:
    // Without the demo site, a test starts it itself (server.listen()).
    explicit TestClient(bool serveDemoSite = true)
        : started(startDemoSite(server, serveDemoSite))
    {
        if (!started.start())
            qFatal("the client did not start its engine");
        client = started.client();
        launcher = started.launcher();
        portal = started.portal();
        game = started.game();
    }

    // The launcher is on screen with the portal and its frame loaded.
    bool portalShown(int timeoutMs = 15000) const
    {
        return QTest::qWaitForWindowExposed(launcher, timeoutMs)
            && waitForScript(portal->browser(),
                             QStringLiteral("document.readyState === 'complete' && !!document.getElementById('server1')"),
                             timeoutMs);
    }

    DemoServer server;
    StartedClient started;
    Client *client = nullptr;
    LauncherWindow *launcher = nullptr;
    LauncherPage *portal = nullptr;
    GameWindow *game = nullptr;

private:
    // The demo site listens before the client asks it for anything.
    static ClientPorts startDemoSite(DemoServer &server, bool serveDemoSite)
    {
        if (serveDemoSite && !server.listen())
            qFatal("demo site: %s", qPrintable(server.errorString()));
        return {0, 0};
    }
};

// Points home and the XDG folders at a fresh temporary folder before the
// application starts; the engine runs without its sandbox when run as root.
inline void isolateUserFolders()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/lorvane-e2e-XXXXXX"));
    const QByteArray path = home.path().toLocal8Bit();
    qputenv("HOME", path);
    qputenv("XDG_DATA_HOME", path + "/.local/share");
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv("XDG_CACHE_HOME", path + "/.cache");
    QDir().mkpath(home.path() + QStringLiteral("/Desktop"));
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}

// main() for end-to-end tests: the client's own application object.
#define LORVANE_E2E_MAIN(TestObject) \
    int main(int argc, char **argv) \
    { \
        e2e::isolateUserFolders(); \
        applyRendererChoice(); \
        LorvaneApplication app(argc, argv); \
        TestObject test; \
        return QTest::qExec(&test, argc, argv); \
    }
