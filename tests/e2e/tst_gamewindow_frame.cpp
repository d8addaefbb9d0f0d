// The game window's sizes, frame and bar on a real window: the two modes and
// their arithmetic, minimising, the page fitted 6 pixels past its panel, the
// frame strip's pointer shapes and gestures, and the bar's drag and double click.
// The display has no window manager, so moving and sizing go by hand.
#include "tests/e2e/clientfixture.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"
#include "controls/picturebutton.h"
#include "game/windowgeometry.h"

#include <QLabel>
#include <QScreen>
#include <QSystemTrayIcon>

using namespace e2e;

namespace {

// Marks the middle of a side in a place given relative to the window.
constexpr int Mid = 10000;

QRect normalGeometry(QRect workArea)
{
    const QSize size = lorvane::normalSize(workArea.size());
    return {lorvane::normalPosition(workArea, size), size};
}

// Negative coordinates count from the right and bottom edges, -1 being the last pixel.
QPoint place(QPoint at, QSize size)
{
    const auto one = [](int value, int length) {
        if (value == Mid)
            return length / 2;
        return value < 0 ? length + value : value;
    };
    return {one(at.x(), size.width()), one(at.y(), size.height())};
}

}

Q_DECLARE_METATYPE(GameWindow::Mode)

class GameFrameTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    GameWindow *game = nullptr;

    QWidget *child(const QString &name) const { return game->findChild<QWidget *>(name); }
    QWindow *window() const { return game->windowHandle(); }

    bool browserFitted() const
    {
        const QWidget *panel = child(QStringLiteral("pageArea"));
        return game->browser()->geometry() == QRect(QPoint(0, 0), panel->size() + QSize(6, 6));
    }

    // A left click in the middle of a bar button, delivered to whatever lies there.
    void click(const char *button)
    {
        auto *widget = game->findChild<PictureButton *>(QLatin1String(button));
        QVERIFY2(widget, button);
        const QPoint middle = widget->mapTo(game, widget->rect().center());
        QCOMPARE(game->childAt(middle), widget);
        QTest::mouseClick(window(), Qt::LeftButton, {}, middle);
    }

    // Presses the left button at a point of the window, moves the pointer by
    // delta and releases it there.
    void drag(QPoint from, QPoint delta)
    {
        const QPoint target = game->mapToGlobal(from) + delta;
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window(), game->mapFromGlobal(target));
        // The release lands on the window as the window system has it by then.
        QTRY_COMPARE(window()->geometry(), game->geometry());
        QTest::mouseRelease(window(), Qt::LeftButton, {}, game->mapFromGlobal(target));
    }

private slots:
    void initTestCase()
    {
        client = std::make_unique<e2e::TestClient>();
        game = client->game;
    }

    void cleanupTestCase() { client.reset(); }

    void createdHiddenAtNormalSize()
    {
        QVERIFY(!game->isVisible());
        QVERIFY(!game->parentWidget());
        QVERIFY(game->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(game->windowTitle(), QStringLiteral("Lorvane"));
        QCOMPARE(game->workArea(), QGuiApplication::primaryScreen()->availableGeometry());
        QCOMPARE(game->size(), lorvane::normalSize(game->workArea().size()));
        QVERIFY(!game->maximised());
        QVERIFY(!game->gameOpen());
        QVERIFY(!game->trayIcon()->isVisible());
    }

    // Rows run in order, each from the mode the row before left.
    void openGame_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("asked in the query") << gameAddress("?server=1&windowsize=max") << true;
        QTest::newRow("not asked") << gameAddress("?server=1") << false;
        QTest::newRow("asked in the fragment") << gameAddress("?server=1#windowsize=max") << true;
        QTest::newRow("with a capital letter") << gameAddress("?server=1&windowSize=max") << false;
    }

    void openGame()
    {
        QFETCH(QString, url);
        QFETCH(bool, maximised);
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        client->client->showGame(url);
        QVERIFY(game->gameOpen());
        QCOMPARE(game->maximised(), maximised);
        QCOMPARE(game->geometry(), maximised ? game->workArea() : normalGeometry(game->workArea()));
        QVERIFY(browserFitted());
        QVERIFY(game->trayIcon()->isVisible());
        QVERIFY(game->bridge()->isActive());
    }

    void setWindowMode_data()
    {
        QTest::addColumn<bool>("fromMaximised");
        QTest::addColumn<GameWindow::Mode>("mode");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("toggle from normal") << false << GameWindow::Mode::Toggle << true;
        QTest::newRow("toggle from maximised") << true << GameWindow::Mode::Toggle << false;
        QTest::newRow("normal from maximised") << true << GameWindow::Mode::Normal << false;
        QTest::newRow("normal from normal") << false << GameWindow::Mode::Normal << false;
        QTest::newRow("maximised from normal") << false << GameWindow::Mode::Maximised << true;
    }

    void setWindowMode()
    {
        QFETCH(bool, fromMaximised);
        QFETCH(GameWindow::Mode, mode);
        QFETCH(bool, maximised);
        game->setWindowMode(fromMaximised ? GameWindow::Mode::Maximised : GameWindow::Mode::Normal);
        // Moved by hand: every mode puts the window in its place again.
        game->setGeometry(game->geometry().adjusted(13, 7, -20, -9));

        game->setWindowMode(mode);
        QCOMPARE(game->maximised(), maximised);
        QCOMPARE(game->geometry(), maximised ? game->workArea() : normalGeometry(game->workArea()));
        QVERIFY(browserFitted());
    }

    void sizeButtonAndMinimise_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }

    void sizeButtonAndMinimise()
    {
        QFETCH(bool, maximised);
        game->setWindowMode(maximised ? GameWindow::Mode::Maximised : GameWindow::Mode::Normal);
        click("sizeButton");
        QCOMPARE(game->maximised(), !maximised);
        click("sizeButton");
        QCOMPARE(game->maximised(), maximised);

        click("minimiseButton");
        QVERIFY(game->isMinimized());
        QVERIFY(game->isVisible());
        QCOMPARE(game->maximised(), maximised);
        game->showNormal();
    }

    // Points of the two-pixel strip around the panels: the pointer's shape there,
    // and how the window's edges move when dragged from there (inwards, so the
    // pointer stays on the window).
    void frameStrip_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Qt::CursorShape>("cursor");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QMargins>("moved"); // left, top, right, bottom edges
        QTest::newRow("right") << QPoint(-1, Mid) << Qt::SizeHorCursor << QPoint(-20, 15) << QMargins(0, 0, -20, 0);
        QTest::newRow("right, inner column") << QPoint(-2, Mid) << Qt::SizeHorCursor << QPoint(-20, 15) << QMargins(0, 0, -20, 0);
        QTest::newRow("bottom") << QPoint(Mid, -1) << Qt::SizeVerCursor << QPoint(20, -15) << QMargins(0, 0, 0, -15);
        QTest::newRow("left") << QPoint(0, Mid) << Qt::SizeHorCursor << QPoint(20, 15) << QMargins(20, 0, 0, 0);
        QTest::newRow("left, inner column") << QPoint(1, Mid) << Qt::SizeHorCursor << QPoint(20, 15) << QMargins(20, 0, 0, 0);
        QTest::newRow("top, inner row sizes") << QPoint(Mid, 1) << Qt::SizeVerCursor << QPoint(20, 15) << QMargins(0, 15, 0, 0);
        QTest::newRow("top, outer row drags") << QPoint(Mid, 0) << Qt::ArrowCursor << QPoint(20, 15) << QMargins(20, 15, 20, 15);
        QTest::newRow("top left") << QPoint(1, 1) << Qt::SizeFDiagCursor << QPoint(20, 15) << QMargins(20, 15, 0, 0);
        QTest::newRow("top right") << QPoint(-1, 0) << Qt::SizeBDiagCursor << QPoint(-20, 15) << QMargins(0, 15, -20, 0);
        QTest::newRow("bottom left") << QPoint(0, -1) << Qt::SizeBDiagCursor << QPoint(20, -15) << QMargins(20, 0, 0, -15);
        QTest::newRow("bottom right") << QPoint(-1, -1) << Qt::SizeFDiagCursor << QPoint(-20, -15) << QMargins(0, 0, -20, -15);
    }

    void frameStrip()
    {
        QFETCH(QPoint, at);
        QFETCH(Qt::CursorShape, cursor);
        QFETCH(QPoint, delta);
        QFETCH(QMargins, moved);
        game->setWindowMode(GameWindow::Mode::Normal);
        const QRect start = game->geometry();
        const QPoint point = place(at, game->size());
        QCOMPARE(game->childAt(point), nullptr);

        QTest::mouseMove(window(), point);
        QCOMPARE(game->cursor().shape(), cursor);
        drag(point, delta);
        QCOMPARE(game->geometry(), start.adjusted(moved.left(), moved.top(), moved.right(), moved.bottom()));
        QVERIFY(browserFitted());
    }

    void frameIdleWhileMaximised()
    {
        game->setWindowMode(GameWindow::Mode::Maximised);
        const QPoint point = place(QPoint(-1, -1), game->size());
        QTest::mouseMove(window(), point);
        QCOMPARE(game->cursor().shape(), Qt::ArrowCursor);
        drag(point, QPoint(-20, -15));
        QCOMPARE(game->geometry(), game->workArea());
    }

    // Where the bar is pressed, what lies there, and whether a drag from there
    // moves the window and a double click there toggles its size.
    void bar_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPoint>("at"); // in the target
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("drags");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("bar picture") << "barPicture" << QPoint(300, 30) << false << true << true;
        QTest::newRow("right bar picture") << "barButtonsPicture" << QPoint(270, 10) << false << true << true;
        QTest::newRow("title") << "title" << QPoint(3, 3) << false << true << true;
        QTest::newRow("logo above the bar") << "logo" << QPoint(30, 22) << false << false << false;
        QTest::newRow("emblem above the bar") << "emblem" << QPoint(60, 20) << false << false << false;
        QTest::newRow("bar picture, maximised") << "barPicture" << QPoint(300, 30) << true << false << true;
        QTest::newRow("title, maximised") << "title" << QPoint(3, 3) << true << false << true;
    }

    void bar()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, at);
        QFETCH(bool, maximised);
        QFETCH(bool, drags);
        QFETCH(bool, toggles);
        game->setWindowMode(maximised ? GameWindow::Mode::Maximised : GameWindow::Mode::Normal);
        QWidget *widget = child(target);
        QVERIFY(widget);
        const QPoint point = widget->mapTo(game, at);
        QCOMPARE(game->childAt(point), widget);

        const QRect start = game->geometry();
        drag(point, QPoint(-30, 25));
        QCOMPARE(game->geometry(), drags ? start.translated(-30, 25) : start);

        QTest::mouseDClick(window(), Qt::LeftButton, {}, widget->mapTo(game, at));
        QCOMPARE(game->maximised(), toggles ? !maximised : maximised);
        QVERIFY(browserFitted());
    }
};

LORVANE_E2E_MAIN(GameFrameTest)
#include "tst_gamewindow_frame.moc"
