// The arithmetic behind what pages ask of their browser: zoom steps and where a
// window that a page opens goes.
#include "base/zoomsteps.h"
#include "popup/popupgeometry.h"

#include <QTest>

class BrowsingTest : public QObject
{
    Q_OBJECT

private slots:
    void zoomStep_data()
    {
        QTest::addColumn<qreal>("current");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qreal>("next");
        // From 1.0 the next step is 1.1 going in and 0.9 going out.
        QTest::newRow("in from 100 %") << 1.0 << 1 << 1.1;
        QTest::newRow("out from 100 %") << 1.0 << -1 << 0.9;
        // The steps run from 0.25 to 3.0, and a step past either end stays where it is.
        QTest::newRow("in at the top stays") << 3.0 << 1 << 3.0;
        QTest::newRow("out at the bottom stays") << 0.25 << -1 << 0.25;
        // Between two steps, the next step in the given direction is chosen: 1.18 goes to 1.25 in
        // and to 1.1 out.
        QTest::newRow("between steps, in") << 1.18 << 1 << 1.25;
        QTest::newRow("between steps, out") << 1.18 << -1 << 1.1;
        // A value a hair below 1.1 is taken as the 1.1 step itself, so zooming in goes on to 1.25.
        QTest::newRow("a stored step with rounding") << 1.0999999 << 1 << 1.25;
        // Above the top step, zooming out lands on the top step, 3.0.
        QTest::newRow("beyond the top, out") << 5.0 << -1 << 3.0;
    }

    void zoomStep()
    {
        QFETCH(qreal, current);
        QFETCH(int, direction);
        // QTEST compares against the "next" column; for qreal this is Qt's fuzzy floating-point
        // comparison.
        QTEST(lorvane::zoomStep(current, direction), "next");
    }

    void popupGeometry_data()
    {
        QTest::addColumn<QRect>("requested");
        QTest::addColumn<QRect>("opener");
        QTest::addColumn<QRect>("geometry");
        // Declared before its column is added, so each row can pass it as the last value.
        const QRect work(0, 0, 1600, 860);
        QTest::addColumn<QRect>("work");
        // With no size requested, the window is 1000x700, centred on the opener's centre (800,
        // 450): x = 800 - 500 = 300 and y = 450 - 350 = 100.
        QTest::newRow("no wish: default size, centred") << QRect() << QRect(100, 100, 1400, 700) << QRect(300, 100, 1000, 700) << work;
        // A 600x500 request centred on (800, 450) gives x = 500, y = 200.
        QTest::newRow("size from the features") << QRect(0, 0, 600, 500) << QRect(100, 100, 1400, 700) << QRect(500, 200, 600, 500) << work;
        // A zero height falls back to 700; centred on (800, 430), this gives y = 430 - 350 = 80.
        QTest::newRow("width only") << QRect(0, 0, 600, 0) << QRect(0, 0, 1600, 860) << QRect(500, 80, 600, 700) << work;
        // A request larger than the work area is shrunk to the work area itself.
        QTest::newRow("larger than the work area") << QRect(0, 0, 4000, 3000) << QRect(100, 100, 1400, 700) << work << work;
        // Centring on (1600, 850) would overflow, so the window is moved back inside: x = 1600 -
        // 600 = 1000 and y = 860 - 500 = 360.
        QTest::newRow("opener at the edge: kept inside") << QRect(0, 0, 600, 500) << QRect(1400, 700, 400, 300) << QRect(1000, 360, 600, 500) << work;
        // Centring on (100, 100) would give (-400, -250), so the window is pushed to the work
        // area's top-left corner at (1600, 30).
        QTest::newRow("work area off the origin") << QRect() << QRect(0, 0, 200, 200) << QRect(1600, 30, 1000, 700) << QRect(1600, 30, 1920, 1050);
    }

    void popupGeometry()
    {
        QFETCH(QRect, requested);
        QFETCH(QRect, opener);
        QFETCH(QRect, work);
        QTEST(lorvane::popupGeometry(requested, opener, work), "geometry");
    }
};

QTEST_APPLESS_MAIN(BrowsingTest)
#include "tst_browsing.moc"
