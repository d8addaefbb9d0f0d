#include "controls/picturebutton.h"
#include "controls/picturefile.h"

#include <QDirIterator>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QColor Background(10, 20, 30);
const QColor Normal(200, 0, 0);
const QColor Over(0, 200, 0);
const QColor Down(0, 0, 200);

// The suite runs at 1x and again with QT_SCALE_FACTOR=2: pictures are made,
// and what was drawn is read, at the screen's device pixel ratio, while sizes
// and points stay logical.
qreal screenRatio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// A blank picture of the given logical size, made for the screen.
QPixmap blank(QSize size)
{
    QPixmap picture(size * screenRatio());
    picture.setDevicePixelRatio(screenRatio());
    return picture;
}

QPixmap solid(QSize size, const QColor &colour)
{
    QPixmap filled = blank(size);
    filled.fill(colour);
    return filled;
}

// A picture whose left or right half is the colour and the other half fully
// transparent.
QPixmap half(QSize size, const QColor &colour, bool left)
{
    QPixmap picture = blank(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int w = size.width() / 2;
    painter.fillRect(left ? 0 : w, 0, w, size.height(), colour);
    return picture;
}

// The colour drawn at a logical point of a grabbed picture.
QColor colourAt(const QPixmap &grabbed, QPoint at)
{
    return grabbed.toImage().pixelColor((QPointF(at) * grabbed.devicePixelRatio()).toPoint());
}

void plainBackground(QWidget &window)
{
    QPalette palette;
    palette.setColor(QPalette::Window, Background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(120, 100);
}

// A window with a plain background and one button at (20, 20).
struct Stage
{
    QWidget window;
    PictureButton *button;

    explicit Stage(QSize buttonSize = QSize(40, 30))
        : button(new PictureButton(&window))
    {
        plainBackground(window);
        button->setGeometry(QRect(QPoint(20, 20), buttonSize));
    }

    void skin()
    {
        const QSize size = button->size();
        const QPixmap normal = solid(size, Normal), over = solid(size, Over), down = solid(size, Down);
        button->setSkinNormal(normal);
        button->setSkinOver(over);
        button->setSkinDown(down);
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // What the window draws now, at a point of the button.
    QColor drawn(QPoint at)
    {
        return colourAt(window.grab(), button->mapToParent(at));
    }

    // What has reached the screen, at a point of the button.
    QColor onScreen(QPoint at)
    {
        return colourAt(window.screen()->grabWindow(window.winId()), button->mapToParent(at));
    }

    QPoint centre() const { return button->rect().center(); }
};

void sendCrossing(QWidget *widget, QEvent::Type type)
{
    if (type == QEvent::Enter) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}

// Mouse events are sent as built: QTest would read the position (0, 0) as
// the widget's centre.
void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPointF at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

Qt::MouseButton buttonNamed(QChar name)
{
    return name == 'L' ? Qt::LeftButton : name == 'R' ? Qt::RightButton : Qt::MiddleButton;
}

// Steps: "enter", "leave", "press:B", "release:B", "double:B" with B one of L, R, M.
void play(PictureButton *button, const QStringList &steps)
{
    const QPoint centre = button->rect().center();
    for (const QString &step : steps) {
        if (step == "enter") {
            sendCrossing(button, QEvent::Enter);
        } else if (step == "leave") {
            sendCrossing(button, QEvent::Leave);
        } else if (step.startsWith("press:")) {
            sendMouse(button, QEvent::MouseButtonPress, buttonNamed(step.back()), centre);
        } else if (step.startsWith("release:")) {
            sendMouse(button, QEvent::MouseButtonRelease, buttonNamed(step.back()), centre);
        } else if (step.startsWith("double:")) {
            sendMouse(button, QEvent::MouseButtonDblClick, buttonNamed(step.back()), centre);
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

} // namespace

class PictureButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void newButtonDrawsNothing();
    void pointerEvents_data();
    void pointerEvents();
    void clickArea_data();
    void clickArea();
    void settersCopyAndIgnoreNull_data();
    void settersCopyAndIgnoreNull();
    void writingSkinsAtRunTime();
    void transparentPartsShowWhatWasDrawn();
    void drawsThePictureForTheScreen_data();
    void drawsThePictureForTheScreen();
    void loadPicture_data();
    void loadPicture();
    void everyPictureAtTwice_data();
    void everyPictureAtTwice();
};

void PictureButtonTest::newButtonDrawsNothing()
{
    QWidget window;
    plainBackground(window);
    PictureButton button(&window);
    QCOMPARE(button.geometry(), QRect(0, 0, 50, 50));
    QVERIFY(button.skinNormal().isNull());
    QVERIFY(button.skinOver().isNull());
    QVERIFY(button.skinDown().isNull());
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    play(&button, {"enter", "press:L", "release:L", "leave"});
    const QPixmap drawn = window.grab();
    QCOMPARE(colourAt(drawn, QPoint(0, 0)), Background);
    QCOMPARE(colourAt(drawn, QPoint(25, 25)), Background);
    QCOMPARE(colourAt(drawn, QPoint(49, 49)), Background);
}

void PictureButtonTest::pointerEvents_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<int>("clicks");

    QTest::newRow("at rest") << QStringList{} << true << Normal << 0;
    QTest::newRow("enter") << QStringList{"enter"} << true << Over << 0;
    QTest::newRow("enter, leave") << QStringList{"enter", "leave"} << true << Normal << 0;
    QTest::newRow("left press") << QStringList{"enter", "press:L"} << true << Down << 0;
    QTest::newRow("left click") << QStringList{"enter", "press:L", "release:L"} << true << Over << 1;
    QTest::newRow("left click, leave") << QStringList{"press:L", "release:L", "leave"} << true << Normal << 1;
    QTest::newRow("second press of a double click")
        << QStringList{"press:L", "release:L", "double:L"} << true << Down << 1;
    QTest::newRow("right press draws nothing") << QStringList{"enter", "press:R"} << true << Over << 0;
    QTest::newRow("right release draws over") << QStringList{"press:R", "release:R"} << true << Over << 0;
    QTest::newRow("middle press draws nothing") << QStringList{"enter", "leave", "press:M"} << true << Normal
                                                << 0;
    QTest::newRow("middle release draws over") << QStringList{"press:M", "release:M"} << true << Over << 0;
    QTest::newRow("no handler") << QStringList{"press:L", "release:L"} << false << Over << 0;
}

void PictureButtonTest::pointerEvents()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, connected);
    QFETCH(QColor, shown);
    QFETCH(int, clicks);

    Stage stage;
    stage.skin();
    QVERIFY(stage.show());
    std::unique_ptr<QSignalSpy> spy;
    if (connected)
        spy = std::make_unique<QSignalSpy>(stage.button, &PictureButton::clicked);

    play(stage.button, steps);

    QCOMPARE(stage.drawn(stage.centre()), shown);
    QCOMPARE(stage.drawn(QPoint(0, 0)), shown);
    QTRY_COMPARE(stage.onScreen(stage.centre()), shown);
    if (spy)
        QCOMPARE(spy->count(), clicks);
}

void PictureButtonTest::clickArea_data()
{
    QTest::addColumn<QSize>("normalSize");
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<QPointF>("releaseAt");
    QTest::addColumn<bool>("clicks");

    const QSize picture(20, 17), button(40, 30);
    QTest::newRow("origin") << picture << button << QPointF(0, 0) << true;
    QTest::newRow("inside") << picture << button << QPointF(10, 8) << true;
    QTest::newRow("x = W") << picture << button << QPointF(20, 5) << true;
    QTest::newRow("y = H") << picture << button << QPointF(5, 17) << true;
    QTest::newRow("x = W, y = H") << picture << button << QPointF(20, 17) << true;
    QTest::newRow("x = W + 1, on the button") << picture << button << QPointF(21, 5) << false;
    QTest::newRow("y = H + 1, on the button") << picture << button << QPointF(5, 18) << false;
    QTest::newRow("x = -1") << picture << button << QPointF(-1, 5) << false;
    // Between pixels (a pointer on a screen of a fractional ratio) the pixel
    // under the pointer counts, not the nearest.
    QTest::newRow("in pixel x = W") << picture << button << QPointF(20.5, 5) << true;
    QTest::newRow("in pixel y = H") << picture << button << QPointF(5, 17.75) << true;
    QTest::newRow("in pixel x = -1") << picture << button << QPointF(-0.25, 5) << false;
    QTest::newRow("y = -1") << picture << button << QPointF(5, -1) << false;
    QTest::newRow("moved off the button") << picture << button << QPointF(60, 40) << false;
    QTest::newRow("picture larger than the button")
        << QSize(60, 50) << button << QPointF(55, 45) << true;
    QTest::newRow("no picture, origin") << QSize() << button << QPointF(0, 0) << true;
    QTest::newRow("no picture, x = 1") << QSize() << button << QPointF(1, 0) << false;
    QTest::newRow("no picture, y = 1") << QSize() << button << QPointF(0, 1) << false;
}

void PictureButtonTest::clickArea()
{
    QFETCH(QSize, normalSize);
    QFETCH(QSize, buttonSize);
    QFETCH(QPointF, releaseAt);
    QFETCH(bool, clicks);

    Stage stage(buttonSize);
    const QPixmap over = solid(buttonSize, Over);
    stage.button->setSkinOver(over);
    if (normalSize.isValid())
        stage.button->setSkinNormal(solid(normalSize, Normal));
    QVERIFY(stage.show());
    QSignalSpy spy(stage.button, &PictureButton::clicked);

    sendMouse(stage.button, QEvent::MouseButtonPress, Qt::LeftButton, stage.centre());
    sendMouse(stage.button, QEvent::MouseButtonRelease, Qt::LeftButton, releaseAt);

    QCOMPARE(spy.count(), clicks ? 1 : 0);
    QCOMPARE(stage.drawn(stage.centre()), Over);
}

void PictureButtonTest::settersCopyAndIgnoreNull_data()
{
    QTest::addColumn<void (PictureButton::*)(const QPixmap &)>("setter");
    QTest::addColumn<const QPixmap &(PictureButton::*)() const>("getter");

    QTest::newRow("SkinNormal") << &PictureButton::setSkinNormal << &PictureButton::skinNormal;
    QTest::newRow("SkinOver") << &PictureButton::setSkinOver << &PictureButton::skinOver;
    QTest::newRow("SkinDown") << &PictureButton::setSkinDown << &PictureButton::skinDown;
}

void PictureButtonTest::settersCopyAndIgnoreNull()
{
    using Setter = void (PictureButton::*)(const QPixmap &);
    using Getter = const QPixmap &(PictureButton::*)() const;
    QFETCH(Setter, setter);
    QFETCH(Getter, getter);

    PictureButton button;
    QPixmap given = solid(QSize(8, 6), Normal);
    (button.*setter)(given);
    given.fill(Over);
    QCOMPARE((button.*getter)().deviceIndependentSize(), QSizeF(8, 6));
    QCOMPARE((button.*getter)().toImage().pixelColor(4, 3), Normal);

    (button.*setter)(QPixmap());
    QCOMPARE((button.*getter)().toImage().pixelColor(4, 3), Normal);
}

void PictureButtonTest::writingSkinsAtRunTime()
{
    Stage stage;
    stage.skin();
    QVERIFY(stage.show());
    play(stage.button, {"enter"});
    QTRY_COMPARE(stage.onScreen(stage.centre()), Over);

    const QColor yellow(220, 200, 0), cyan(0, 200, 220), magenta(200, 0, 200);
    const QPixmap newOver = solid(QSize(40, 30), cyan), newDown = solid(QSize(40, 30), magenta);
    stage.button->setSkinOver(newOver);
    stage.button->setSkinDown(newDown);
    QCOMPARE(stage.drawn(stage.centre()), Over);

    const QPixmap newNormal = solid(QSize(40, 30), yellow);
    stage.button->setSkinNormal(newNormal);
    QCOMPARE(stage.drawn(stage.centre()), yellow);
    QTRY_COMPARE(stage.onScreen(stage.centre()), yellow);

    play(stage.button, {"press:L"});
    QTRY_COMPARE(stage.onScreen(stage.centre()), magenta);
    play(stage.button, {"release:L"});
    QTRY_COMPARE(stage.onScreen(stage.centre()), cyan);
}

void PictureButtonTest::transparentPartsShowWhatWasDrawn()
{
    // Small pictures, scaled to the whole button: the left half of SkinNormal
    // and the right half of SkinOver are opaque, the rest is transparent.
    Stage stage;
    const QPixmap normal = half(QSize(4, 2), Normal, true), over = half(QSize(4, 2), Over, false);
    stage.button->setSkinNormal(normal);
    stage.button->setSkinOver(over);
    QVERIFY(stage.show());
    const QPoint left(3, 15), right(36, 15), farCorner(39, 29);

    QCOMPARE(stage.drawn(left), Normal);
    QCOMPARE(stage.drawn(right), Background);

    play(stage.button, {"enter"});
    QCOMPARE(stage.drawn(left), Normal);
    QCOMPARE(stage.drawn(right), Over);
    QCOMPARE(stage.drawn(farCorner), Over);

    // Leaving draws SkinNormal over SkinOver, whose right half stays.
    play(stage.button, {"leave"});
    QCOMPARE(stage.drawn(left), Normal);
    QCOMPARE(stage.drawn(right), Over);

    // A repaint starts again from the parent's background.
    stage.window.hide();
    QVERIFY(stage.show());
    QCOMPARE(stage.drawn(left), Normal);
    QCOMPARE(stage.drawn(right), Background);
    QTRY_COMPARE(stage.onScreen(right), Background);
}

void PictureButtonTest::drawsThePictureForTheScreen_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("site link") << QStringLiteral(":/launcher/link-official.png");
    QTest::newRow("round button on the background") << QStringLiteral(":/launcher/close.png");
    QTest::newRow("bar button") << QStringLiteral(":/game/exit-over.png");
}

// The button as the windows skin it: it shows the picture made for the screen,
// pixel for pixel, neither scaled up from 1x (soft) nor down.
void PictureButtonTest::drawsThePictureForTheScreen()
{
    QFETCH(QString, path);

    const QPixmap picture = lorvane::loadPicture(path, screenRatio());
    const QString expectedFile = screenRatio() > 1 ? QString(path).replace(QLatin1String(".png"), QLatin1String("@2x.png"))
                                                   : path;
    const QImage expected = QImage(expectedFile).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32), expected);

    Stage stage(picture.deviceIndependentSize().toSize());
    stage.button->setSkinNormal(picture);
    QVERIFY(stage.show());
    const QImage drawn = stage.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), expected.size());
    QCOMPARE(drawn, expected);
}

void PictureButtonTest::loadPicture_data()
{
    QTest::addColumn<bool>("withTwice");

    QTest::newRow("with its @2x") << true;
    QTest::newRow("no @2x file") << false;
}

// At 1x the picture itself; on a denser screen its @2x where there is one, at
// the same logical size.
void PictureButtonTest::loadPicture()
{
    QFETCH(bool, withTwice);

    // A 1x picture of 3x2 in one colour and its @2x of 6x4 in another.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage one(3, 2, QImage::Format_RGB32);
    one.fill(Normal);
    QVERIFY(one.save(dir.filePath(QStringLiteral("a.png")), "PNG"));
    if (withTwice) {
        QImage two(6, 4, QImage::Format_RGB32);
        two.fill(Over);
        QVERIFY(two.save(dir.filePath(QStringLiteral("a@2x.png")), "PNG"));
    }

    const bool sharp = withTwice && screenRatio() > 1;
    const QPixmap loaded = lorvane::loadPicture(dir.filePath(QStringLiteral("a.png")), screenRatio());
    QCOMPARE(loaded.deviceIndependentSize(), QSizeF(3, 2));
    QCOMPARE(loaded.devicePixelRatio(), sharp ? 2.0 : 1.0);
    QCOMPARE(loaded.toImage().pixelColor(0, 0), sharp ? Over : Normal);
}

void PictureButtonTest::everyPictureAtTwice_data()
{
    QTest::addColumn<QString>("path");

    QDirIterator pictures(QStringLiteral(":/"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        const QString path = pictures.next();
        if (!path.startsWith(QLatin1String(":/qt-project.org")) && !path.endsWith(QLatin1String("@2x.png")))
            QTest::newRow(qPrintable(path)) << path;
    }
}

// Each picture of the client has its @2x: twice the pixels, and the same
// picture, so a sharp screen shows what a 1x screen shows.
void PictureButtonTest::everyPictureAtTwice()
{
    QFETCH(QString, path);

    const QImage one(path);
    const QImage sharp(QString(path).replace(QLatin1String(".png"), QLatin1String("@2x.png")));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.size(), one.size() * 2);

    // Both compared at half the 1x size: text hinted at 1x may sit a pixel
    // away from the same text drawn at 2x.
    const QSize compared = (one.size() / 2).expandedTo(QSize(1, 1));
    const auto reduce = [compared](const QImage &image) {
        return image.convertToFormat(QImage::Format_ARGB32).scaled(compared, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage a = reduce(one), b = reduce(sharp);
    qint64 difference = 0;
    for (int y = 0; y < compared.height(); ++y)
        for (int x = 0; x < compared.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q))
                + qAbs(qAlpha(p) - qAlpha(q));
        }
    const double perChannel = double(difference) / (4.0 * compared.width() * compared.height());
    // Edges, grain and text weight differ a little (up to about 17 for the
    // advisory's small text); a picture cut short or drawn at the wrong place
    // or size differs by far more.
    QVERIFY2(perChannel < 25, qPrintable(QStringLiteral("mean difference %1 per channel").arg(perChannel)));
}

QTEST_MAIN(PictureButtonTest)
#include "tst_picturebutton.moc"
