/*
 * Checks that opaqueRegion keeps exactly the pixels whose alpha is above zero. Test pictures are
 * drawn as rows of characters: pictureOf makes one image row per string, and alphaOf maps each
 * character to an alpha. Each pixel's membership in the region is then compared with its
 * character.
 */
#include "launcher/windowshape.h"

#include <QImage>
#include <QTest>

// Pictures drawn as text: '.' fully transparent, '-' alpha 1, '+' half, '#' opaque.
static int alphaOf(QChar pixel)
{
    // Any other character, '.' included, gives alpha 0.
    switch (pixel.unicode()) {
    case '-': return 1;
    case '+': return 128;
    case '#': return 255;
    default: return 0;
    }
}

static QImage pictureOf(const QStringList &rows)
{
    // Width comes from the first row, so all rows are taken to be that long.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(255, 0, 255, alphaOf(rows.at(y).at(x))));
    }
    return image;
}

class LauncherShapeTest : public QObject
{
    Q_OBJECT
private slots:
    void opaqueRegion_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::newRow("nothing drawn") << QStringList{"....", "...."};
        QTest::newRow("everything drawn") << QStringList{"####", "#++#"};
        // A single pixel of alpha 1 must be in the region, so any nonzero alpha counts.
        QTest::newRow("faintest pixel kept") << QStringList{"..-.", "...."};
        // Holes split a row into several runs, and each run must be kept on its own.
        QTest::newRow("runs split by holes") << QStringList{"#.#.", ".##.", "#..#"};
        QTest::newRow("soft outline") << QStringList{".-+#+-.", "-+###+-", ".-+#+-."};
    }

    // The region holds exactly the pixels that are not fully transparent.
    void opaqueRegion()
    {
        QFETCH(QStringList, picture);
        const QRegion region = lorvane::opaqueRegion(pictureOf(picture));
        for (int y = 0; y < picture.size(); ++y) {
            for (int x = 0; x < picture.at(y).size(); ++x)
                QCOMPARE(region.contains(QPoint(x, y)), picture.at(y).at(x) != u'.');
        }
    }
};

QTEST_MAIN(LauncherShapeTest)
#include "tst_launchershape.moc"
