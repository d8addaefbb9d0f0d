/*
 * Checks launcherHitTest, which maps a global cursor position and the launcher window's rectangle
 * to a HitCode. The rows show sizing only from a 2-pixel band along the right and bottom edges and
 * their shared corner, which also covers points beyond both edges. Everything else inside the
 * window, its top-left corner included, drags the window as Caption, while points left of or above
 * it give Default. The second rectangle sits at negative x to show the same offsets there.
 */
#include "launcher/launcherhittest.h"

#include <QTest>

using lorvane::HitCode;

// Registers HitCode for use as a QTest column.
Q_DECLARE_METATYPE(lorvane::HitCode)

class LauncherHitTestTest : public QObject
{
    Q_OBJECT

private slots:
    void hitTest_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<HitCode>("expected");

        // Far edges fall at x 1227 and y 671, so 1225–1226 and 669–670 are the sizing bands.
        const QRect primary(100, 50, 1127, 621);
        QTest::newRow("far corner") << primary << QPoint(1225, 669) << HitCode::BottomRight;
        QTest::newRow("beyond both far edges") << primary << QPoint(1227, 671) << HitCode::BottomRight;
        QTest::newRow("right edge") << primary << QPoint(1226, 100) << HitCode::Right;
        QTest::newRow("just inside the right edge") << primary << QPoint(1224, 100) << HitCode::Caption;
        QTest::newRow("bottom edge") << primary << QPoint(300, 669) << HitCode::Bottom;
        QTest::newRow("just inside the bottom edge") << primary << QPoint(300, 668) << HitCode::Caption;
        // The launcher has no top or left sizing zone: its own top-left pixel drags.
        QTest::newRow("top-left corner") << primary << QPoint(100, 50) << HitCode::Caption;
        QTest::newRow("left of the corner") << primary << QPoint(99, 50) << HitCode::Default;
        QTest::newRow("above the corner") << primary << QPoint(100, 49) << HitCode::Default;

        const QRect leftMonitor(-1500, 80, 1127, 621);
        QTest::newRow("left monitor, picture") << leftMonitor << QPoint(-1000, 300) << HitCode::Caption;
        // The right edge here is at -373, so -375 lies 2 pixels in, inside the band.
        QTest::newRow("left monitor, right edge") << leftMonitor << QPoint(-375, 300) << HitCode::Right;
        QTest::newRow("left monitor, left of it") << leftMonitor << QPoint(-1501, 300) << HitCode::Default;
    }

    void hitTest()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, cursor);
        QFETCH(HitCode, expected);
        QCOMPARE(lorvane::launcherHitTest(cursor, window), expected);
    }
};

QTEST_APPLESS_MAIN(LauncherHitTestTest)
#include "tst_launcherhittest.moc"
