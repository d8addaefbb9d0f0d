/*
 * Checks how the non-maximised game window is sized and placed within a work area. normalSize
 * depends only on the area's size. normalPosition centres a given size in the area: it halves the
 * leftover space, truncates toward zero and adds the area's origin. Rows give expected sizes and
 * positions for several screens and panels.
 */
#include "game/windowgeometry.h"

#include <QTest>

class WindowGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void normalMode_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position");

        // Sides that are multiples of ten lose a pixel to the single-precision factor.
        QTest::newRow("1920x1040") << QRect(0, 0, 1920, 1040) << QSize(1727, 935) << QPoint(96, 52);
        // The position is half the leftover space, truncated: (1366-1229)/2 = 68.5 gives 68, and
        // (728-655)/2 = 36.5 gives 36.
        QTest::newRow("1366x728") << QRect(0, 0, 1366, 728) << QSize(1229, 655) << QPoint(68, 36);
        QTest::newRow("1000x1000") << QRect(0, 0, 1000, 1000) << QSize(899, 899) << QPoint(50, 50);
        // The area's origin is added to the centring offset: 32 + 52 = 84 from the top.
        QTest::newRow("panel on top") << QRect(0, 32, 1920, 1040) << QSize(1727, 935) << QPoint(96, 84);
        // 48 + (1872-1684)/2 = 48 + 94 = 142 across, and (1080-971)/2 = 54.5 gives 54 down.
        QTest::newRow("panel on the left") << QRect(48, 0, 1872, 1080) << QSize(1684, 971) << QPoint(142, 54);
    }

    void normalMode()
    {
        QFETCH(QRect, workArea);
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        QCOMPARE(lorvane::normalSize(workArea.size()), size);
        QCOMPARE(lorvane::normalPosition(workArea, size), position);
    }

    void positionFromActualSize_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSize>("actual");
        QTest::addColumn<QPoint>("position");

        // The position follows the size passed in, not normalSize: (1920-1600)/2 = 160 and
        // (1040-900)/2 = 70.
        QTest::newRow("bounded smaller") << QRect(0, 0, 1920, 1040) << QSize(1600, 900) << QPoint(160, 70);
        // Halves of a negative excess truncate toward zero, not down.
        QTest::newRow("larger than the work area") << QRect(0, 0, 800, 600) << QSize(1025, 701) << QPoint(-112, -50);
        // (800-1025)/2 = -112.5 truncates to -112, and vertically 32 + (600-701)/2 = 32 - 50 =
        // -18.
        QTest::newRow("larger, panel on top") << QRect(0, 32, 800, 600) << QSize(1025, 701) << QPoint(-112, -18);
    }

    void positionFromActualSize()
    {
        QFETCH(QRect, workArea);
        QFETCH(QSize, actual);
        QFETCH(QPoint, position);
        QCOMPARE(lorvane::normalPosition(workArea, actual), position);
    }
};

QTEST_APPLESS_MAIN(WindowGeometryTest)
#include "tst_windowgeometry.moc"
