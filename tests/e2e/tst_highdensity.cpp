// The launcher and the game bar at the screen density the test runs at
// (QT_SCALE_FACTOR; the suite runs it at 1, 1.25, 1.5 and 2): pictures made
// for the density, and an outline that lets no pixel of the key colour
// (magenta) onto the screen.
#include "tests/e2e/clientfixture.h"

#include <QLabel>
#include <QScreen>

namespace {

const QRgb KeyColour = qRgb(255, 0, 255);

// The picture made for a screen of the given ratio: its "@2x" above 1x.
QString pictureFor(const QString &path, qreal ratio)
{
    return ratio > 1 ? QString(path).replace(QLatin1String(".png"), QLatin1String("@2x.png")) : path;
}

// The pixels of shot in the key colour, but for those in the rectangle left out.
int keyColourPixels(const QImage &shot, const QRect &leftOut = {})
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!leftOut.contains(x, y))
                count += (shot.pixel(x, y) & RGB_MASK) == (KeyColour & RGB_MASK) ? 1 : 0;
        }
    }
    return count;
}

// Whether every pixel of picture within reach of at is fully transparent
// (alpha 0) or fully opaque (alpha 255).
bool allAround(const QImage &picture, QPoint at, int reach, int alpha)
{
    for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
        for (int x = at.x() - reach; x <= at.x() + reach; ++x) {
            if (picture.valid(x, y) && qAlpha(picture.pixel(x, y)) != alpha)
                return false;
        }
    }
    return true;
}

}

class HighDensityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    LauncherWindow *launcher = nullptr;
    qreal ratio = 1;

    // The screen around the launcher, in device pixels, a margin of 8 logical
    // pixels on each side. Outside the launcher lies the bare root window: black.
    QImage screenAroundLauncher() const
    {
        const QRect around = launcher->geometry().adjusted(-8, -8, 8, 8);
        return launcher->screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height()).toImage();
    }

    // The inside of the browser's panel in screenAroundLauncher(): all but the
    // panel's edges give or take a device pixel, which the count takes in.
    QRect pageInsideOnScreen() const
    {
        const QRect area = control("launcher", "pageArea")->geometry().translated(8, 8);
        return QRect(area.topLeft() * ratio, area.size() * ratio).adjusted(2, 2, -2, -2);
    }

    QWidget *control(const QString &window, const QString &name) const
    {
        QWidget *top = window == QLatin1String("game") ? static_cast<QWidget *>(client->game) : launcher;
        auto *widget = top->findChild<QWidget *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

private slots:
    void initTestCase()
    {
        client = std::make_unique<e2e::TestClient>();
        launcher = client->launcher;
        QVERIFY(client->portalShown());
        ratio = launcher->devicePixelRatioF();
        qInfo("device pixel ratio %g", ratio);
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    }

    void cleanupTestCase() { client.reset(); }

    // Each picture as made for the screen, at its logical size.
    void picturesForTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("picture");
        QTest::newRow("launcher background") << "launcher" << "background" << ":/launcher/background.png";
        QTest::newRow("launcher advisory") << "launcher" << "advisory" << ":/launcher/advisory.png";
        QTest::newRow("bar") << "game" << "barPicture" << ":/game/bar.png";
        QTest::newRow("bar's right end") << "game" << "barButtonsPicture" << ":/game/bar-right.png";
        QTest::newRow("logo") << "game" << "logo" << ":/game/logo.png";
        QTest::newRow("emblem") << "game" << "emblem" << ":/game/emblem.png";
    }

    void picturesForTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, picture);
        auto *label = qobject_cast<QLabel *>(this->control(window, control));
        QVERIFY(label);
        const QPixmap shown = label->pixmap();
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(QImage(picture).size()));
        QCOMPARE(shown.toImage(), QImage(pictureFor(picture, ratio)).convertToFormat(shown.toImage().format()));
    }

    // Each button's three skins as made for the screen.
    void buttonSkinsForTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("skins"); // at rest, pointer over, pressed
        const QString close(":/launcher/close.png"), minimise(":/launcher/minimise.png");
        const QString clearCache(":/launcher/clearcache.png");
        QTest::newRow("close") << "launcher" << "closeButton" << QStringList{close, close, close};
        QTest::newRow("minimise") << "launcher" << "minimiseButton" << QStringList{minimise, minimise, minimise};
        QTest::newRow("clear cache") << "launcher" << "clearCacheButton" << QStringList{clearCache, clearCache, clearCache};
        QTest::newRow("official site")
            << "launcher" << "officialSiteLink"
            << QStringList{":/launcher/link-official.png", ":/launcher/link-official.png", ":/launcher/link-official-down.png"};
        QTest::newRow("game centre")
            << "launcher" << "gameCentreLink"
            << QStringList{":/launcher/link-gamecentre.png", ":/launcher/link-gamecentre.png",
                           ":/launcher/link-gamecentre-down.png"};
        for (const char *skin : {"exit", "size", "minimise", "tray", "reload", "back"}) {
            const QString path = QStringLiteral(":/game/%1").arg(QLatin1String(skin));
            QTest::addRow("game %s", skin) << "game" << QStringLiteral("%1Button").arg(QLatin1String(skin))
                                           << QStringList{path + ".png", path + "-over.png", path + "-down.png"};
        }
    }

    void buttonSkinsForTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QStringList, skins);
        auto *skinned = qobject_cast<PictureButton *>(control(window, button));
        QVERIFY(skinned);
        const QPixmap shown[] = {skinned->skinNormal(), skinned->skinOver(), skinned->skinDown()};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(shown[i].deviceIndependentSize(), QSizeF(QImage(skins[i]).size()));
            const QImage expected = QImage(pictureFor(skins[i], ratio));
            QCOMPARE(shown[i].toImage(), expected.convertToFormat(shown[i].toImage().format()));
        }
    }

    // At a whole ratio the screen shows the background picture made for it
    // pixel for pixel: nothing scaled up from a smaller one.
    void backgroundPixelForPixel()
    {
        if (ratio != qFloor(ratio))
            QSKIP("at a fractional ratio every picture is resampled");
        // The painting's left half, where no other control lies.
        const QRect patch(60, 300, 120, 120);
        const QImage picture = QImage(pictureFor(QStringLiteral(":/launcher/background.png"), ratio))
                                   .convertToFormat(QImage::Format_RGB32);
        const QPoint at = launcher->mapToGlobal(patch.topLeft());
        const QImage shot = launcher->screen()->grabWindow(0, at.x(), at.y(), patch.width(), patch.height())
                                .toImage().convertToFormat(QImage::Format_RGB32);
        const QRect devicePatch(patch.topLeft() * ratio, patch.size() * ratio);
        QCOMPARE(shot.size(), devicePatch.size());
        QCOMPARE(shot, picture.copy(devicePatch));
    }

    // The outline keeps what the picture covers, give or take a pixel at its
    // edge, and cuts away what it leaves transparent.
    void outlineFollowsThePicture()
    {
        const QImage background(QStringLiteral(":/launcher/background.png"));
        const QRegion shape = launcher->mask();
        int cut = 0;
        for (int y = 0; y < background.height(); y += 3) {
            for (int x = 0; x < background.width(); x += 3) {
                const QPoint point(x, y);
                const QString where = QStringLiteral("%1,%2").arg(x).arg(y);
                if (allAround(background, point, 2, 255))
                    QVERIFY2(shape.contains(point), qPrintable(where));
                if (allAround(background, point, 2, 0)) {
                    QVERIFY2(!shape.contains(point), qPrintable(where));
                    ++cut;
                }
            }
        }
        QVERIFY(cut > 0);
    }

    // The pictures bring no key colour of their own; where the window's own
    // colour may show is outlineLetsNoWindowColourOut's count.
    void noKeyColourOnScreen()
    {
        QCOMPARE(keyColourPixels(screenAroundLauncher()), 0);
    }

    // The window's own colour, black, shows only where nothing is drawn: given
    // the key colour instead, it shows nowhere, so the outline lets through no
    // pixel that the pictures leave undrawn and the page's view covers its
    // panel to the edge. Only the panel's inside, where the page draws, is
    // left out of the count.
    void outlineLetsNoWindowColourOut()
    {
        const QPalette own = launcher->palette();
        QPalette keyed = own;
        keyed.setColor(QPalette::Window, KeyColour);
        launcher->setPalette(keyed);
        // Without its outline the whole window shows, and the key colour with it.
        const QRegion shape = launcher->mask();
        launcher->clearMask();
        QTRY_VERIFY(keyColourPixels(screenAroundLauncher(), pageInsideOnScreen()) > 1000);
        launcher->setMask(shape);
        QTRY_COMPARE(keyColourPixels(screenAroundLauncher(), pageInsideOnScreen()), 0);
        // And stays so once the window has painted again.
        launcher->update();
        QTest::qWait(200);
        QCOMPARE(keyColourPixels(screenAroundLauncher(), pageInsideOnScreen()), 0);
        launcher->setPalette(own);
    }
};

LORVANE_E2E_MAIN(HighDensityTest)
#include "tst_highdensity.moc"
