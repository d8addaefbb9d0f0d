#include "launcher/windowshape.h"

#include <QImage>
#include <QTest>

namespace {

// A window's surface at a device pixel ratio, drawn fully opaque but for the
// given device pixels, which get the given alpha.
QImage surface(QSize logical, qreal ratio, const QList<QPoint> &gaps, int alpha)
{
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(qRgba(40, 30, 20, 255));
    for (const QPoint &gap : gaps)
        image.setPixel(gap, qPremultiply(qRgba(40, 30, 20, alpha)));
    return image;
}

// The device pixels a window system may give a mask's rectangle: its
// position and size rounded apart, or its edges rounded.
QList<QRect> deviceRects(const QRect &rect, qreal ratio)
{
    return {QRect(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                  qRound(rect.height() * ratio)),
            QRect(QPoint(qRound(rect.x() * ratio), qRound(rect.y() * ratio)),
                  QPoint(qRound((rect.x() + rect.width()) * ratio) - 1, qRound((rect.y() + rect.height()) * ratio) - 1))};
}

}

class WindowShapeTest : public QObject
{
    Q_OBJECT
private slots:
    void coveredRegion_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("logical");
        QTest::addColumn<QList<QPoint>>("gaps"); // device pixels
        QTest::addColumn<int>("alpha");          // of the gaps
        QTest::addColumn<QList<QPoint>>("cut");  // logical pixels
        const QSize size(8, 8);
        QTest::newRow("all drawn, 1x") << 1.0 << size << QList<QPoint>{} << 0 << QList<QPoint>{};
        QTest::newRow("all drawn, 1.25x") << 1.25 << size << QList<QPoint>{} << 0 << QList<QPoint>{};
        QTest::newRow("a hole, 1x") << 1.0 << size << QList<QPoint>{{2, 1}} << 0 << QList<QPoint>{{2, 1}};
        QTest::newRow("a partly drawn pixel, 1x") << 1.0 << size << QList<QPoint>{{2, 1}} << 128 << QList<QPoint>{{2, 1}};
        QTest::newRow("a nearly opaque pixel, 2x") << 2.0 << size << QList<QPoint>{{5, 5}} << 254 << QList<QPoint>{{2, 2}};
        QTest::newRow("a hole, 2x") << 2.0 << size << QList<QPoint>{{5, 5}} << 0 << QList<QPoint>{{2, 2}};
        // Logical pixel 3 covers device pixels 3.75 to 5 and may reach 5 once
        // rounded; logical 4 covers 5 to 6.25.
        QTest::newRow("a hole, 1.25x") << 1.25 << size << QList<QPoint>{{5, 5}} << 0
                                       << QList<QPoint>{{3, 3}, {4, 3}, {3, 4}, {4, 4}};
        // Between the holes only logical pixel 2 is kept: with 3 beside it,
        // a rectangle from 2.5 to 5 rounded apart would reach 3 to 6.
        QTest::newRow("two holes, 1.25x") << 1.25 << size << QList<QPoint>{{1, 5}, {5, 5}} << 0
                                          << QList<QPoint>{{0, 3}, {1, 3}, {3, 3}, {4, 3}, {0, 4}, {1, 4}, {3, 4}, {4, 4}};
        QTest::newRow("a hole, 1.5x") << 1.5 << size << QList<QPoint>{{5, 5}} << 0
                                      << QList<QPoint>{{2, 2}, {3, 2}, {2, 3}, {3, 3}};
        // 5 by 4 logical pixels make 6 by 5 device pixels: the last column's
        // rounding would reach past the surface, where nothing shows.
        QTest::newRow("rounded size, 1.25x") << 1.25 << QSize(5, 4) << QList<QPoint>{} << 0 << QList<QPoint>{};
    }

    // The region keeps every logical pixel but those whose device pixels,
    // however the mask is rounded, include one not fully drawn.
    void coveredRegion()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, logical);
        QFETCH(QList<QPoint>, gaps);
        QFETCH(int, alpha);
        QFETCH(QList<QPoint>, cut);
        const QImage drawn = surface(logical, ratio, gaps, alpha);
        const QRegion region = lorvane::coveredRegion(drawn);
        for (int y = 0; y < logical.height(); ++y) {
            for (int x = 0; x < logical.width(); ++x)
                QCOMPARE(region.contains(QPoint(x, y)), !cut.contains(QPoint(x, y)));
        }
        for (const QRect &rect : region) {
            for (const QRect &onDevice : deviceRects(rect, ratio)) {
                for (const QPoint &gap : gaps)
                    QVERIFY2(!onDevice.contains(gap), qPrintable(QStringLiteral("%1,%2").arg(gap.x()).arg(gap.y())));
            }
        }
    }
};

QTEST_MAIN(WindowShapeTest)
#include "tst_windowshape.moc"
