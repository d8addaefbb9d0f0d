// A player's way through the client as a native Wayland client, run by the
// suite under a headless weston of its own (underweston): the launcher with its
// outline, a drag by its picture, the hand-off, the game window, the tray and
// back, the way back to the launcher, and the exit. Wayland leaves placing
// windows to the compositor: the client's own placing may change nothing on
// screen, but it must not fail or warn.
//
// No tray runs headless: the tray is the end-to-end tests' stand-in for a
// desktop's StatusNotifierItem host on the session bus, which is what Qt's
// tray icon speaks under Wayland.
#include "tests/e2e/clientfixture.h"
#include "tests/e2e/traystandin.h"

#include "installation.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QWindow>

#include <optional>

namespace {

const QRgb KeyColour = qRgb(255, 0, 255);

QImage launcherBackground()
{
    return QImage(QStringLiteral(":/launcher/background.png")).convertToFormat(QImage::Format_ARGB32);
}

// Where a picture's top left lies on the compositor's output, found by its
// first fully opaque 12x12 patch within reach (the part of the picture no
// other control covers); nothing when it is not on the output.
std::optional<QPoint> findPicture(const QImage &output, const QImage &picture, QRect reach)
{
    reach &= picture.rect();
    const QSize size(12, 12);
    const auto opaque = [&](QPoint at) {
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (qAlpha(picture.pixel(at + QPoint(x, y))) != 255)
                    return false;
            }
        }
        return true;
    };
    std::optional<QPoint> patchAt;
    for (int top = reach.top(); !patchAt && top + size.height() <= reach.bottom() + 1; top += 4) {
        for (int left = reach.left(); !patchAt && left + size.width() <= reach.right() + 1; left += 4) {
            if (opaque(QPoint(left, top)))
                patchAt = QPoint(left, top);
        }
    }
    if (!patchAt || output.isNull())
        return std::nullopt;
    const QImage patch = picture.copy(QRect(*patchAt, size)).convertToFormat(QImage::Format_RGB32);
    const auto matches = [&](int left, int top) {
        for (int y = 0; y < patch.height(); ++y) {
            for (int x = 0; x < patch.width(); ++x) {
                if (output.pixel(left + x, top + y) != patch.pixel(x, y))
                    return false;
            }
        }
        return true;
    };
    for (int top = 0; top + patch.height() <= output.height(); ++top) {
        for (int left = 0; left + patch.width() <= output.width(); ++left) {
            if (matches(left, top))
                return QPoint(left, top) - *patchAt;
        }
    }
    return std::nullopt;
}

// The launcher on the output, by the painting at its background's left.
std::optional<QPoint> findLauncher(const QImage &output)
{
    return findPicture(output, launcherBackground(), QRect(60, 300, 40, 40));
}

// The game window on the output, from the left end of its bar (the logo, left
// of the emblem) to the right end (the bar's end picture between the tray and
// the minimise buttons); nothing unless both show.
std::optional<QRect> findGameWindow(const QImage &output)
{
    const QImage logo = QImage(QStringLiteral(":/game/logo.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage barEnd = QImage(QStringLiteral(":/game/bar-right.png")).convertToFormat(QImage::Format_ARGB32);
    const std::optional<QPoint> left = findPicture(output, logo, QRect(0, 0, 74, 45));
    const std::optional<QPoint> right = findPicture(output, barEnd, QRect(252, 0, 48, 45));
    if (!left || !right || right->y() != left->y())
        return std::nullopt;
    return QRect(*left, QPoint(right->x() + barEnd.width() - 1, left->y()));
}

int keyColourPixels(const QImage &output)
{
    int count = 0;
    for (int y = 0; y < output.height(); ++y) {
        for (int x = 0; x < output.width(); ++x)
            count += (output.pixel(x, y) & RGB_MASK) == (KeyColour & RGB_MASK) ? 1 : 0;
    }
    return count;
}

}

class WaylandSessionTest : public QObject
{
    Q_OBJECT

    e2e::TrayStandIn tray;
    std::unique_ptr<e2e::TestClient> client;
    LauncherWindow *launcher = nullptr;
    GameWindow *game = nullptr;

    // The compositor's whole output as the player sees it.
    QImage screenshot() const
    {
        QTemporaryDir folder;
        QProcess shooter;
        shooter.setWorkingDirectory(folder.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
            return {};
        const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
        return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
    }

    void pressF9()
    {
        const bool wasVisible = game->isVisible();
        e2e::pressKey(game, Qt::Key_F9);
        QTRY_VERIFY(game->isVisible() != wasVisible);
    }

    void handOff()
    {
        QVERIFY(client->portalShown());
        e2e::evaluate(client->portal->browser(), QStringLiteral("document.getElementById('server1').click()"));
        QTRY_VERIFY(game->isVisible());
        QVERIFY(!launcher->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QVERIFY(e2e::waitForElement(game->browser(), QStringLiteral("stage")));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY(tray.start());
        client = std::make_unique<e2e::TestClient>();
        launcher = client->launcher;
        game = client->game;
    }

    // What Qt's Wayland plugin refuses it reports as warnings: none may come.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void cleanupTestCase() { client.reset(); }

    // The compositor knows the client by its menu entry's ID.
    void desktopFileName()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QString::fromLatin1(lorvane::installation::AppId));
    }

    // The outline takes the pointer's area; what lies outside it the compositor
    // shows through, for the window has no colour of its own there.
    void launcherWithItsOutline()
    {
        QVERIFY(client->portalShown());
        const QRegion shape = launcher->mask();
        QVERIFY(!shape.isEmpty());
        QVERIFY(shape != QRegion(launcher->rect()));
        QVERIFY(shape.contains(launcher->findChild<QWidget *>(QStringLiteral("pageArea"))->geometry()));

        QImage output;
        std::optional<QPoint> at;
        QTRY_VERIFY_WITH_TIMEOUT((at = findLauncher(output = screenshot())).has_value(), 15000);
        QCOMPARE(keyColourPixels(output), 0);

        // Above the roof's left slope the picture is transparent: the desktop
        // shows there as it does with the launcher gone.
        const QRect sky(20, 20, 60, 60);
        const QImage background = launcherBackground();
        for (int y = sky.top(); y <= sky.bottom(); ++y) {
            for (int x = sky.left(); x <= sky.right(); ++x)
                QCOMPARE(qAlpha(background.pixel(x, y)), 0);
        }
        const QRect skyOnOutput = sky.translated(*at);
        launcher->hide();
        QTRY_COMPARE(screenshot().copy(skyOnOutput), output.copy(skyOnOutput));
        launcher->show();
        QVERIFY(QTest::qWaitForWindowExposed(launcher));
    }

    // The compositor moves the window; the client cannot see where to. The
    // headless compositor has no pointer, so no move is granted and the window
    // follows by hand, which Wayland ignores: the output shows the launcher
    // whole where it was. (A move the compositor grants cannot be seen here:
    // QTest's events never reach the compositor's seat.)
    void dragByPicture()
    {
        std::optional<QPoint> before;
        QTRY_VERIFY_WITH_TIMEOUT((before = findLauncher(screenshot())).has_value(), 15000);
        QWindow *window = launcher->windowHandle();
        const QPoint grip(300, 300);
        QTest::mousePress(window, Qt::LeftButton, {}, grip);
        QTest::mouseMove(window, grip + QPoint(40, 25));
        QTest::mouseRelease(window, Qt::LeftButton, {}, grip + QPoint(40, 25));
        QVERIFY(client->portalShown());
        QImage output;
        QTRY_COMPARE(findLauncher(output = screenshot()), before);
        QCOMPARE(keyColourPixels(output), 0);
        // Whole: its frame right of the page is where it belongs as well.
        const QImage background = launcherBackground();
        QCOMPARE(findPicture(output, background, QRect(background.width() - 35, 250, 30, 200)), before);
    }

    void handOffToTheGameWindow()
    {
        handOff();
        QCOMPARE(game->browser()->location().section(QLatin1Char('?'), 0, 0), e2e::gameAddress(""));
    }

    // The compositor alone places the window: maximised its bar spans the
    // output from edge to edge; otherwise it is narrower, wherever it is put.
    void bothSizes()
    {
        const bool maximised = game->maximised();
        for (bool expected : {!maximised, maximised}) {
            QVERIFY(e2e::clickButton(game, "sizeButton"));
            QCOMPARE(game->maximised(), expected);
            QVERIFY(QTest::qWaitForWindowExposed(game));
            const auto spansOutput = [this](bool spans) {
                const QImage output = screenshot();
                const std::optional<QRect> shown = findGameWindow(output);
                // Give or take the window's frame around the bar.
                const bool spansOutput = shown && shown->left() < 10 && output.width() - 1 - shown->right() < 10;
                return shown.has_value() && spansOutput == spans;
            };
            QTRY_VERIFY_WITH_TIMEOUT(spansOutput(expected), 15000);
        }
        QVERIFY(e2e::waitForElement(game->browser(), QStringLiteral("stage")));
    }

    void toTheTrayAndBack()
    {
        QTRY_COMPARE(tray.items().size(), 1);
        const qsizetype balloons = tray.notifications().size();
        QTRY_VERIFY_WITH_TIMEOUT(findGameWindow(screenshot()).has_value(), 15000);
        pressF9();
        QVERIFY(!game->isVisible());
        QTRY_COMPARE(tray.notifications().size(), balloons + 1);
        QTRY_VERIFY_WITH_TIMEOUT(!findGameWindow(screenshot()).has_value(), 15000);
        pressF9();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QTRY_VERIFY_WITH_TIMEOUT(findGameWindow(screenshot()).has_value(), 15000);
        tray.activate(tray.items().value(0));
        QVERIFY(game->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(findGameWindow(screenshot()).has_value(), 15000);
    }

    void backToTheLauncher()
    {
        QVERIFY(e2e::clickButton(game, "backButton"));
        QTRY_VERIFY(launcher->isVisible());
        QVERIFY(!game->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(launcher));
        QVERIFY(client->portalShown());
    }

    // Last: a second game, left by the exit and its confirmation; the run ends
    // as main() would see it.
    void exit()
    {
        handOff();
        e2e::BoxSeen seen;
        e2e::answerNextBox(QMessageBox::Yes, &seen);
        QTimer::singleShot(0, game, [this] { e2e::clickButton(game, "exitButton"); });
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(-1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(seen.shown);
        QCOMPARE(seen.owner, game);
        QVERIFY(!game->isVisible());
        QVERIFY(!game->trayIcon()->isVisible());
    }
};

LORVANE_E2E_MAIN(WaylandSessionTest)
#include "tst_waylandsession.moc"
