// What pages ask beyond navigation, answered at once, as the page sees it: for
// a page of the build's hosts and for one of another host. Notifications come
// to the tray with the page's title.
#include "tests/e2e/clientfixture.h"
#include "tests/e2e/traystandin.h"

#include "buildconfig.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTcpServer>
#include <QTcpSocket>

using namespace e2e;
using namespace Qt::StringLiterals;

namespace {

// Another host: one page for every request, on a port of its own.
class OtherSite : public QObject
{
    Q_OBJECT
public:
    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    const QByteArray body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>\xe5\x88\xab\xe5\xa4\x84"
                                            "</title></head><body><div id=\"stage\" style=\"height: 400px\">x</div></body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                });
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

// Each script is the body of an async function; its value is what the page saw.
const QString NotificationScript = QStringLiteral(
    "const answer = await Notification.requestPermission();"
    "const state = (await navigator.permissions.query({name: 'notifications'})).state;"
    "return answer + ' ' + state;");
const QString GeolocationScript = QStringLiteral(
    "const seen = await new Promise((done) => navigator.geolocation.getCurrentPosition("
    "  () => done('position'), (e) => done('error ' + e.code), {timeout: 10000}));"
    "const state = (await navigator.permissions.query({name: 'geolocation'})).state;"
    "return seen + ' ' + state;");
// A stream's tracks and what the Permissions API says of the camera then. (The
// engine keeps no refusal of a device: the API says "prompt" after one.)
QString mediaScript(const char *constraints)
{
    return QStringLiteral(
        "try { const stream = await navigator.mediaDevices.getUserMedia(%1);"
        "  const kinds = stream.getTracks().map((t) => t.kind).sort().join('+');"
        "  stream.getTracks().forEach((t) => t.stop());"
        "  return kinds + ' ' + (await navigator.permissions.query({name: 'camera'})).state; }"
        "catch (e) { return e.name; }").arg(QLatin1String(constraints));
}
const QString ScreenScript = QStringLiteral(
    "try { await navigator.mediaDevices.getDisplayMedia({video: true}); return 'screen'; }"
    "catch (e) { return e.name; }");

}

namespace e2e {
char *toString(const Notification &n)
{
    return QTest::toString(QStringLiteral("{%1 | %2 | %3}").arg(n.appIcon, n.summary, n.body));
}
}

class PagePermissionsTest : public QObject
{
    Q_OBJECT

    e2e::TrayStandIn tray;
    OtherSite other;
    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;

    WebBrowser *browser() const { return game->browser(); }

    // Shows the demo game page (a build host) or the other host's page.
    bool showHost(const QString &host)
    {
        const QString address = host == QLatin1String("build") ? gameAddress("?server=1") : other.address();
        if (browser()->location() != address)
            browser()->navigate(address);
        return waitForScript(browser(), QStringLiteral("document.readyState === 'complete' && location.href === '%1'").arg(address));
    }

    QString pageSees(const QString &script)
    {
        evaluate(browser(), QStringLiteral("window.seen = undefined; (async () => { %1 })().then("
                                           "(v) => { window.seen = String(v); }, (e) => { window.seen = 'thrown ' + e.name; });").arg(script));
        if (!waitForScript(browser(), QStringLiteral("window.seen !== undefined"), 20000))
            return QStringLiteral("still pending");
        return evaluate(browser(), QStringLiteral("window.seen")).toString();
    }

    void clickPage(const QPoint &inView)
    {
        QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, browser()->mapTo(game, inView));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tray.start());
        QVERIFY(other.listen());
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
        game->show();
        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QVERIFY(waitForElement(browser(), QStringLiteral("stage")));
        QVERIFY(e2e::gamePageDraws(game));
    }

    void cleanupTestCase() { client.reset(); }

    // Rows run in order: the player's answers hold for the rest of the run.
    void whatThePageSees_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("answer"); // the player's answer to the box; 0 when none may show
        QTest::addColumn<QString>("seen");
        const int none = 0;
        const int yes = QMessageBox::Yes;
        const int no = QMessageBox::No;
        QTest::newRow("notifications, build host") << "build" << NotificationScript << none << "granted granted";
        QTest::newRow("notifications, other host") << "other" << NotificationScript << none << "denied denied";
        QTest::newRow("geolocation, build host") << "build" << GeolocationScript << none << "error 1 denied";
        QTest::newRow("geolocation, other host") << "other" << GeolocationScript << none << "error 1 denied";
        QTest::newRow("screen capture, build host") << "build" << ScreenScript << none << "NotAllowedError";
        QTest::newRow("camera, other host") << "other" << mediaScript("{video: true}") << none << "NotAllowedError";
        QTest::newRow("microphone, other host") << "other" << mediaScript("{audio: true}") << none << "NotAllowedError";
        QTest::newRow("camera, build host, allowed") << "build" << mediaScript("{video: true}") << yes << "video granted";
        QTest::newRow("camera, build host, again") << "build" << mediaScript("{video: true}") << none << "video granted";
        QTest::newRow("microphone, build host, refused") << "build" << mediaScript("{audio: true}") << no << "NotAllowedError";
        QTest::newRow("microphone, build host, again") << "build" << mediaScript("{audio: true}") << none << "NotAllowedError";
        QTest::newRow("both, one refused") << "build" << mediaScript("{audio: true, video: true}") << none << "NotAllowedError";
    }

    void whatThePageSees()
    {
        QFETCH(QString, host);
        QFETCH(QString, script);
        QFETCH(int, answer);
        QFETCH(QString, seen);
        QVERIFY(showHost(host));
        BoxSeen box;
        if (answer)
            answerNextBox(QMessageBox::StandardButton(answer), &box);
        QCOMPARE(pageSees(script), seen);
        QCOMPARE(box.shown, bool(answer));
        QVERIFY(!QApplication::activeModalWidget());
        if (answer) {
            QCOMPARE(box.owner, game);
            QVERIFY2(box.text.startsWith(QLatin1String(lorvane::build::PortalHost) + u" 想使用您的"_qs), qPrintable(box.text));
        }
    }

    void pointerLock_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("seen");
        // The other host first: once a page has let the pointer go itself, the
        // engine gives it back to the view without asking.
        QTest::newRow("other host") << "other" << "pointerlockerror";
        QTest::newRow("build host") << "build" << "pointerlockchange";
    }

    // A game steered by the mouse takes the pointer on a click.
    void pointerLock()
    {
        QFETCH(QString, host);
        QFETCH(QString, seen);
        QVERIFY(showHost(host));
        game->activateWindow();
        QTRY_VERIFY(game->isActiveWindow());
        evaluate(browser(), QStringLiteral(
            "window.seen = undefined;"
            "document.addEventListener('pointerlockchange', () => { window.seen = 'pointerlockchange'; }, {once: true});"
            "document.addEventListener('pointerlockerror', () => { window.seen = 'pointerlockerror'; }, {once: true});"
            "document.getElementById('stage').addEventListener('click', (e) => e.target.requestPointerLock(), {once: true});"));
        clickPage(QPoint(60, 60));
        QVERIFY(waitForScript(browser(), QStringLiteral("window.seen !== undefined")));
        QCOMPARE(evaluate(browser(), QStringLiteral("window.seen")).toString(), seen);
        evaluate(browser(), QStringLiteral("document.exitPointerLock()"));
    }

    // The demo page's reminder: a balloon with the page's title; a click on it
    // brings the game window forward and reaches the page.
    void notificationAtTheTray()
    {
        QVERIFY(showHost(QStringLiteral("build")));
        QVERIFY(waitForElement(browser(), QStringLiteral("notify")));
        const qsizetype before = tray.notifications().size();
        QVERIFY(clickElement(browser(), QStringLiteral("notify")));
        QTRY_COMPARE(tray.notifications().size(), before + 1);
        QCOMPARE(tray.notifications().last(),
                 (e2e::Notification{"dialog-information", u"Lorvane 一区 烈焰山"_qs, u"体力已恢复\n快回来继续冒险吧！"_qs}));

        client->launcher->show();
        client->launcher->activateWindow();
        QTRY_VERIFY(client->launcher->isActiveWindow());
        QDBusMessage click = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                        QStringLiteral("org.freedesktop.Notifications"),
                                                        QStringLiteral("ActionInvoked"));
        click << uint(before + 1) << QStringLiteral("default");
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("lorvane-tray-standin")).send(click));
        QTRY_VERIFY(game->isActiveWindow());
        QVERIFY(waitForScript(browser(), QStringLiteral("lorvaneLog.notificationClicked === true")));
    }
};

int main(int argc, char **argv)
{
    e2e::isolateUserFolders();
    // A camera and a microphone for the engine, so that an allowed request gets a stream.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--use-fake-device-for-media-stream");
    applyRendererChoice();
    LorvaneApplication app(argc, argv);
    PagePermissionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "moc_traystandin.cpp"
#include "tst_pagepermissions.moc"
