/*
 * Checks frameHitTest, which maps a global cursor position and the game window's rectangle to a
 * HitCode for sizing, dragging or neither. The rows fix the zones: a 3-pixel band on the left with
 * 3×3 corner squares at the top-left, and 2-pixel bands along the right and bottom. Pixel rows 1–2
 * at the top size the window, while the topmost row and the rows down to y = 80 drag it. Points
 * past the right or bottom edge still report BottomRight, but points left of or above the window
 * report Default. The second window sits at negative coordinates to show that the same offsets
 * hold there.
 */
#include "game/framehittest.h"

#include <QTest>

using lorvane::HitCode;

// Registers HitCode with the meta-type system so it can be a QTest column and a QFETCH target.
Q_DECLARE_METATYPE(lorvane::HitCode)

class FrameHitTestTest : public QObject
{
    Q_OBJECT

private slots:
    void hitTest_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<HitCode>("expected");

        // Right edge at 1827, bottom at 985.
        const QRect w(100, 50, 1727, 935);
        QTest::newRow("bottom-right corner") << w << QPoint(1825, 983) << HitCode::BottomRight;
        // The far corner keeps reporting BottomRight beyond the window, unlike the left and top
        // sides tested below.
        QTest::newRow("beyond the bottom-right") << w << QPoint(1830, 990) << HitCode::BottomRight;
        QTest::newRow("bottom-left corner, 3 px in") << w << QPoint(102, 983) << HitCode::BottomLeft;
        QTest::newRow("top-left corner") << w << QPoint(100, 50) << HitCode::TopLeft;
        QTest::newRow("top-left zone, 3 px in") << w << QPoint(102, 52) << HitCode::TopLeft;
        // The top-left corner zone is 3 pixels wide: x 100–102 at y 52 is a corner, x 103 is plain
        // top edge.
        QTest::newRow("past the top-left zone") << w << QPoint(103, 52) << HitCode::Top;
        QTest::newRow("below the top-left zone") << w << QPoint(102, 53) << HitCode::Left;
        QTest::newRow("top-right zone, 2 px in") << w << QPoint(1825, 52) << HitCode::TopRight;
        // At x 1824 the top row is outside the right corner zone, so it falls back to Caption
        // rather than Top.
        QTest::newRow("past the top-right zone") << w << QPoint(1824, 50) << HitCode::Caption;
        QTest::newRow("right edge") << w << QPoint(1825, 500) << HitCode::Right;
        // The right sizing band is the last 2 pixels before the edge at 1827, so 1825 sizes and
        // 1824 is ordinary client area.
        QTest::newRow("inside the right edge") << w << QPoint(1824, 500) << HitCode::Default;
        QTest::newRow("bottom edge") << w << QPoint(500, 983) << HitCode::Bottom;
        QTest::newRow("inside the bottom edge") << w << QPoint(500, 982) << HitCode::Default;
        QTest::newRow("left edge") << w << QPoint(100, 500) << HitCode::Left;
        QTest::newRow("left edge, 3rd pixel") << w << QPoint(102, 500) << HitCode::Left;
        QTest::newRow("left of the window") << w << QPoint(99, 500) << HitCode::Default;
        // Away from the corners, the very first row is a drag area and the two rows under it size
        // the window.
        QTest::newRow("topmost row drags") << w << QPoint(500, 50) << HitCode::Caption;
        QTest::newRow("row under it sizes") << w << QPoint(500, 51) << HitCode::Top;
        QTest::newRow("third row sizes") << w << QPoint(500, 52) << HitCode::Top;
        QTest::newRow("bar below the strip") << w << QPoint(500, 80) << HitCode::Caption;
        // The caption bar ends at y = 80, 30 rows below the window top.
        QTest::newRow("below the bar") << w << QPoint(500, 81) << HitCode::Default;
        QTest::newRow("above the window") << w << QPoint(500, 49) << HitCode::Default;

        // Right edge at -73, bottom at 35.
        const QRect upperLeft(-1800, -900, 1727, 935);
        QTest::newRow("negative, top-left") << upperLeft << QPoint(-1800, -900) << HitCode::TopLeft;
        // -75 and 33 are each 2 pixels in from the edges at -73 and 35, matching 1825 and 983 in
        // the first window.
        QTest::newRow("negative, bottom-right") << upperLeft << QPoint(-75, 33) << HitCode::BottomRight;
        QTest::newRow("negative, top drags") << upperLeft << QPoint(-1000, -900) << HitCode::Caption;
        QTest::newRow("negative, top sizes") << upperLeft << QPoint(-1000, -899) << HitCode::Top;
        // -1799 is the second pixel of the left band.
        QTest::newRow("negative, left") << upperLeft << QPoint(-1799, 0) << HitCode::Left;
    }

    void hitTest()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, cursor);
        QFETCH(HitCode, expected);
        QCOMPARE(lorvane::frameHitTest(cursor, window), expected);
    }
};

QTEST_APPLESS_MAIN(FrameHitTestTest)
#include "tst_framehittest.moc"
