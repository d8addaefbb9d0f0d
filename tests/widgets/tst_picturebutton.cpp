#include "controls/picturebutton.h"

#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

const QColor Background(10, 20, 30);
const QColor Normal(200, 0, 0);
const QColor Over(0, 200, 0);
const QColor Down(0, 0, 200);

QPixmap solid(QSize size, const QColor &colour)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

// A picture whose left or right half is the colour and the other half fully
// transparent.
QPixmap half(QSize size, const QColor &colour, bool left)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int w = size.width() / 2;
    painter.fillRect(left ? 0 : w, 0, w, size.height(), colour);
    return picture;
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
        button->setSkinNormal(&normal);
        button->setSkinOver(&over);
        button->setSkinDown(&down);
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // What the window draws now, at a point of the button.
    QColor drawn(QPoint at)
    {
        return window.grab().toImage().pixelColor(button->mapToParent(at));
    }

    // What has reached the screen, at a point of the button.
    QColor onScreen(QPoint at)
    {
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        return shot.pixelColor(button->mapToParent(at));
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
void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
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

class TestGraphicButton : public QObject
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
};

void TestGraphicButton::newButtonDrawsNothing()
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
    const QImage drawn = window.grab().toImage();
    QCOMPARE(drawn.pixelColor(0, 0), Background);
    QCOMPARE(drawn.pixelColor(25, 25), Background);
    QCOMPARE(drawn.pixelColor(49, 49), Background);
}

void TestGraphicButton::pointerEvents_data()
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

void TestGraphicButton::pointerEvents()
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
    if (spy) {
        QCOMPARE(spy->count(), clicks);
        for (const QList<QVariant> &call : std::as_const(*spy))
            QCOMPARE(call.at(0).value<PictureButton *>(), stage.button);
    }
}

void TestGraphicButton::clickArea_data()
{
    QTest::addColumn<QSize>("normalSize");
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("clicks");

    const QSize picture(20, 17), button(40, 30);
    QTest::newRow("origin") << picture << button << QPoint(0, 0) << true;
    QTest::newRow("inside") << picture << button << QPoint(10, 8) << true;
    QTest::newRow("x = W") << picture << button << QPoint(20, 5) << true;
    QTest::newRow("y = H") << picture << button << QPoint(5, 17) << true;
    QTest::newRow("x = W, y = H") << picture << button << QPoint(20, 17) << true;
    QTest::newRow("x = W + 1, on the button") << picture << button << QPoint(21, 5) << false;
    QTest::newRow("y = H + 1, on the button") << picture << button << QPoint(5, 18) << false;
    QTest::newRow("x = -1") << picture << button << QPoint(-1, 5) << false;
    QTest::newRow("y = -1") << picture << button << QPoint(5, -1) << false;
    QTest::newRow("moved off the button") << picture << button << QPoint(60, 40) << false;
    QTest::newRow("picture larger than the button")
        << QSize(60, 50) << button << QPoint(55, 45) << true;
    QTest::newRow("no picture, origin") << QSize() << button << QPoint(0, 0) << true;
    QTest::newRow("no picture, x = 1") << QSize() << button << QPoint(1, 0) << false;
    QTest::newRow("no picture, y = 1") << QSize() << button << QPoint(0, 1) << false;
}

void TestGraphicButton::clickArea()
{
    QFETCH(QSize, normalSize);
    QFETCH(QSize, buttonSize);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, clicks);

    Stage stage(buttonSize);
    const QPixmap over = solid(buttonSize, Over);
    stage.button->setSkinOver(&over);
    if (normalSize.isValid()) {
        const QPixmap normal = solid(normalSize, Normal);
        stage.button->setSkinNormal(&normal);
    }
    QVERIFY(stage.show());
    QSignalSpy spy(stage.button, &PictureButton::clicked);

    sendMouse(stage.button, QEvent::MouseButtonPress, Qt::LeftButton, stage.centre());
    sendMouse(stage.button, QEvent::MouseButtonRelease, Qt::LeftButton, releaseAt);

    QCOMPARE(spy.count(), clicks ? 1 : 0);
    QCOMPARE(stage.drawn(stage.centre()), Over);
}

void TestGraphicButton::settersCopyAndIgnoreNull_data()
{
    QTest::addColumn<void (PictureButton::*)(const QPixmap *)>("setter");
    QTest::addColumn<const QPixmap &(PictureButton::*)() const>("getter");

    QTest::newRow("SkinNormal") << &PictureButton::setSkinNormal << &PictureButton::skinNormal;
    QTest::newRow("SkinOver") << &PictureButton::setSkinOver << &PictureButton::skinOver;
    QTest::newRow("SkinDown") << &PictureButton::setSkinDown << &PictureButton::skinDown;
}

void TestGraphicButton::settersCopyAndIgnoreNull()
{
    using Setter = void (PictureButton::*)(const QPixmap *);
    using Getter = const QPixmap &(PictureButton::*)() const;
    QFETCH(Setter, setter);
    QFETCH(Getter, getter);

    PictureButton button;
    QPixmap given = solid(QSize(8, 6), Normal);
    (button.*setter)(&given);
    given.fill(Over);
    QCOMPARE((button.*getter)().size(), QSize(8, 6));
    QCOMPARE((button.*getter)().toImage().pixelColor(4, 3), Normal);

    (button.*setter)(nullptr);
    QCOMPARE((button.*getter)().toImage().pixelColor(4, 3), Normal);
}

void TestGraphicButton::writingSkinsAtRunTime()
{
    Stage stage;
    stage.skin();
    QVERIFY(stage.show());
    play(stage.button, {"enter"});
    QTRY_COMPARE(stage.onScreen(stage.centre()), Over);

    const QColor yellow(220, 200, 0), cyan(0, 200, 220), magenta(200, 0, 200);
    const QPixmap newOver = solid(QSize(40, 30), cyan), newDown = solid(QSize(40, 30), magenta);
    stage.button->setSkinOver(&newOver);
    stage.button->setSkinDown(&newDown);
    QCOMPARE(stage.drawn(stage.centre()), Over);

    const QPixmap newNormal = solid(QSize(40, 30), yellow);
    stage.button->setSkinNormal(&newNormal);
    QCOMPARE(stage.drawn(stage.centre()), yellow);
    QTRY_COMPARE(stage.onScreen(stage.centre()), yellow);

    play(stage.button, {"press:L"});
    QTRY_COMPARE(stage.onScreen(stage.centre()), magenta);
    play(stage.button, {"release:L"});
    QTRY_COMPARE(stage.onScreen(stage.centre()), cyan);
}

void TestGraphicButton::transparentPartsShowWhatWasDrawn()
{
    // Small pictures, scaled to the whole button: the left half of SkinNormal
    // and the right half of SkinOver are opaque, the rest is transparent.
    Stage stage;
    const QPixmap normal = half(QSize(4, 2), Normal, true), over = half(QSize(4, 2), Over, false);
    stage.button->setSkinNormal(&normal);
    stage.button->setSkinOver(&over);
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

QTEST_MAIN(TestGraphicButton)
#include "tst_graphicbutton.moc"
