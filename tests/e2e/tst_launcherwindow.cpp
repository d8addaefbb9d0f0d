// The launcher window's frame: its controls, its outline, dragging by the
// picture, the sizing pointer at its edges, the input filter and minimising.
#include "tests/e2e/clientfixture.h"

#include <QContextMenuEvent>
#include <QScreen>
#include <QWindow>

namespace {

// Where nothing interactive lies in the portal page, in view pixels.
const QPoint QuietSpot(580, 340);

// What the page saw of the keyboard and the mouse, in order.
const char *const PageRecorder = R"(
    if (!window.seen) {
        document.addEventListener('keydown', (e) => {
            if (e.key.length === 1) // letters; the modifier keys' own presses are not counted
                seen.keys.push((e.ctrlKey ? 'Ctrl+' : '') + (e.shiftKey ? 'Shift+' : '') + e.key.toLowerCase());
        }, true);
        for (const type of ['mousedown', 'mouseup'])
            document.addEventListener(type, (e) => seen.mouse.push(type + e.button), true);
        document.addEventListener('contextmenu', (e) => { seen.mouse.push('contextmenu'); e.preventDefault(); }, true);
    }
    window.seen = { keys: [], mouse: [] };
    true;
)";

// A window of the application besides the launcher, recording the keys it gets.
class KeyRecorder : public QWidget
{
public:
    // Holds each key press other than a bare modifier, written as its key-sequence text, for
    // example "Ctrl+M". keyFilter compares it with the row's windowSees.
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Qt::Key_Shift, Key_Control, Key_Meta and Key_Alt are consecutive values, so this one
        // range test covers all four. A Ctrl+M click then leaves only "Ctrl+M" and no separate
        // "Ctrl".
        const bool modifierKey = event->key() >= Qt::Key_Shift && event->key() <= Qt::Key_Alt;
        if (!modifierKey)
            keys << QKeySequence(event->keyCombination()).toString();
    }
};

// Counts the right-button presses and menu requests that get past the
// application's filters to the widgets it watches.
class RightButtonCounter : public QObject
{
public:
    // One count shared by every object the filter is installed on. mouseFilter installs it on both
    // the render widget and the launcher, so one event delivered to both would be counted twice.
    int count = 0;

    // Always returns false, so counting never changes delivery. Only a right-button press or a
    // ContextMenu event of any reason adds one; left clicks and releases never count.
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool rightPress = event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        count += rightPress || event->type() == QEvent::ContextMenu ? 1 : 0;
        return false;
    }
};

// How mouseFilter produces its event. Each mouseFilter_data row names one of these, and the switch
// in mouseFilter picks the matching Qt Test call.
enum class Gesture {
    RightClick,
    RightDoubleClick,
    MouseMenuRequest,
    KeyboardMenuRequest,
    LeftClick,
    RightPressOnPicture,
    MenuRequestOnPicture,
};

}

// All slots share one client, created in initTestCase, and Qt Test runs the slots in the order
// they are declared. So windowFrame sees the centred window before any drag moves it, and every
// later test starts from wherever the previous one left the launcher.
class LauncherWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::TestClient> client;
    // Owned by client; these pointers are valid only between initTestCase and cleanupTestCase.
    LauncherWindow *launcher = nullptr;
    LauncherPage *portal = nullptr;

    // Finds a descendant of the launcher at any depth by object name. A missing name ends the
    // whole run with qFatal, not just the current row.
    QWidget *control(const char *name) const
    {
        auto *widget = launcher->findChild<QWidget *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // The widget the browser hands focus to. Its coordinates are the page's view pixels, so
    // QuietSpot is mapped from it and the event filters are installed on it.
    QWidget *renderWidget() const { return portal->browser()->focusProxy(); }
    // Reads window.seen.keys or window.seen.mouse through evaluate. PageRecorder must have run in
    // the current page first, or seen does not exist.
    QStringList pageLog(const char *list) const
    {
        return e2e::evaluate(portal->browser(), QStringLiteral("seen.%1").arg(QLatin1String(list))).toStringList();
    }

private slots:
    // Fails the whole suite at once if the portal page never appears, since every test below works
    // on it.
    void initTestCase()
    {
        client = std::make_unique<e2e::TestClient>();
        launcher = client->launcher;
        portal = client->portal;
        QVERIFY(client->portalShown());
    }

    void cleanupTestCase() { client.reset(); }

    // The window is fixed at 1127 by 621 because its minimum and maximum sizes both equal that
    // size. The centre comparison only holds because the drag tests have not yet run.
    void windowFrame()
    {
        QCOMPARE(launcher->windowTitle(), QStringLiteral("Lorvane"));
        QVERIFY(launcher->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(launcher->size(), QSize(1127, 621));
        QCOMPARE(launcher->minimumSize(), QSize(1127, 621));
        QCOMPARE(launcher->maximumSize(), QSize(1127, 621));
        QCOMPARE(launcher->geometry().center(), launcher->screen()->geometry().center());
    }

    // Each row's tag is the control's object name. An empty parent means a direct child of the
    // launcher, and place is the geometry in the parent's coordinates.
    void controls_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::newRow("background") << "" << QRect(0, 0, 1127, 621);
        QTest::newRow("version") << "" << QRect(1014, 602, 0, 13); // as wide as its caption
        QTest::newRow("advisory") << "" << QRect(600, 573, 339, 37);
        QTest::newRow("officialSiteLinkPanel") << "" << QRect(490, 204, 128, 35);
        QTest::newRow("officialSiteLink") << "officialSiteLinkPanel" << QRect(0, 0, 128, 35);
        QTest::newRow("topUpLinkPanel") << "" << QRect(620, 204, 128, 35);
        QTest::newRow("topUpLink") << "topUpLinkPanel" << QRect(0, 0, 128, 35);
        QTest::newRow("serviceLinkPanel") << "" << QRect(750, 204, 128, 35);
        QTest::newRow("serviceLink") << "serviceLinkPanel" << QRect(0, 0, 128, 35);
        QTest::newRow("gameCentreLinkPanel") << "" << QRect(880, 204, 128, 36);
        QTest::newRow("gameCentreLink") << "gameCentreLinkPanel" << QRect(0, 0, 128, 35);
        QTest::newRow("closeButtonPanel") << "" << QRect(1064, 143, 31, 33);
        QTest::newRow("closeButton") << "closeButtonPanel" << QRect(0, 0, 31, 33);
        QTest::newRow("pageArea") << "" << QRect(485, 195, 605, 365);
        QTest::newRow("browser") << "pageArea" << QRect(0, 0, 605, 365);
        QTest::newRow("minimiseButtonPanel") << "" << QRect(1020, 143, 31, 33);
        QTest::newRow("minimiseButton") << "minimiseButtonPanel" << QRect(0, 0, 31, 33);
        QTest::newRow("clearCacheButtonPanel") << "" << QRect(1002, 570, 88, 21);
        QTest::newRow("clearCacheButton") << "clearCacheButtonPanel" << QRect(0, 0, 88, 21);
    }

    // The data tag doubles as the object name, so adding a row needs no new lookup code.
    void controls()
    {
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QWidget *widget = control(QTest::currentDataTag());
        QCOMPARE(widget->parentWidget(), parent.isEmpty() ? launcher : control(qPrintable(parent)));
        // Zero width in a row means the width is the control's own size hint. For example, the
        // version row expects (1014, 602, sizeHint width, 13).
        if (place.width() == 0)
            place.setWidth(widget->sizeHint().width());
        QCOMPARE(widget->geometry(), place);
    }

    // Later controls lie above earlier ones: the browser covers the link buttons.
    void stacking()
    {
        // A parent's child list is in stacking order: the first child is painted at the bottom and
        // later ones above it.
        QStringList order;
        for (QWidget *child : launcher->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            order << child->objectName();
        QCOMPARE(order, QStringList({"background", "version", "advisory", "officialSiteLinkPanel", "topUpLinkPanel", "serviceLinkPanel", "gameCentreLinkPanel",
                                     "closeButtonPanel", "pageArea", "minimiseButtonPanel", "clearCacheButtonPanel"}));
        for (const char *link : {"officialSiteLink", "topUpLink", "serviceLink", "gameCentreLink"}) {
            QWidget *button = control(link);
            // QRect::center of a 128 by 35 button is (63, 17). Mapped into the launcher, the
            // official site link's centre is (553, 221), inside pageArea's 485–1089 by 195–559, so
            // childAt returns a widget of the page.
            const QPoint centre = button->mapTo(launcher, button->rect().center());
            QVERIFY2(control("pageArea")->isAncestorOf(launcher->childAt(centre)), link);
        }
    }

    // What the picture leaves fully transparent is cut out of the window; the
    // browser's panel stays whole.
    void outline()
    {
        const QImage background(QStringLiteral(":/launcher/background.png"));
        QVERIFY(!background.isNull());
        const QRegion shape = launcher->mask();
        QVERIFY(shape.contains(control("pageArea")->geometry()));
        // Keeps only points where no child other than the background lies. Points under other
        // children are not checked, so the mask may keep those regardless of the picture's alpha.
        QRegion onlyBackground(launcher->rect());
        for (QWidget *child : launcher->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child != control("background"))
                onlyBackground -= child->geometry();
        }
        int cut = 0;
        // Samples every seventh pixel in each direction, which is 161 by 89 points on the 1127 by
        // 621 picture before the exclusion above.
        for (int y = 0; y < background.height(); y += 7) {
            for (int x = 0; x < background.width(); x += 7) {
                const QPoint point(x, y);
                if (!onlyBackground.contains(point))
                    continue;
                const bool drawn = qAlpha(background.pixel(point)) != 0;
                // The check is exact: any alpha above zero must be inside the mask, and only alpha
                // zero may be cut. The printed message is the point that failed.
                QVERIFY2(shape.contains(point) == drawn, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                cut += drawn ? 0 : 1;
            }
        }
        // Makes sure at least one sampled point was cut, so a mask covering the whole window
        // cannot pass.
        QVERIFY(cut > 0);
    }

    void pointerShape_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Qt::CursorShape>("shape");
        // The last column is 1126 and the last row is 620. Since 1124 and 618 give the arrow, the
        // sizing band on these sides is at most the last two pixels.
        QTest::newRow("right edge") << QPoint(1125, 300) << Qt::SizeHorCursor;
        QTest::newRow("bottom edge") << QPoint(300, 619) << Qt::SizeVerCursor;
        QTest::newRow("corner") << QPoint(1126, 620) << Qt::SizeFDiagCursor;
        QTest::newRow("just inside the edges") << QPoint(1124, 618) << Qt::ArrowCursor;
    }

    void pointerShape()
    {
        QFETCH(QPoint, point);
        QFETCH(Qt::CursorShape, shape);
        QTest::mouseMove(launcher->windowHandle(), point);
        QCOMPARE(launcher->cursor().shape(), shape);
        // Merely moving the pointer over an edge must change only the cursor, never the window's
        // size.
        QCOMPARE(launcher->size(), QSize(1127, 621));
    }

    void dragByPicture_data()
    {
        QTest::addColumn<QPoint>("grip");
        QTest::addColumn<QPoint>("shift");
        // Each grip lies on a control drawn as a picture, not on a panel. The shift is in logical
        // pixels.
        QTest::newRow("background") << QPoint(300, 300) << QPoint(40, 25);
        QTest::newRow("version label") << QPoint(1020, 606) << QPoint(-40, -25);
        QTest::newRow("advisory") << QPoint(650, 590) << QPoint(-13, 17);
    }

    // Bare Xvfb has no window manager to move windows: the window follows the pointer itself.
    void dragByPicture()
    {
        QFETCH(QPoint, grip);
        QFETCH(QPoint, shift);
        QWindow *window = launcher->windowHandle();
        const QPoint start = launcher->pos();
        QTest::mousePress(window, Qt::LeftButton, {}, grip);
        QTest::mouseMove(window, grip + shift);
        // The release is given at grip because by then the window has moved by shift, so grip is
        // again the pointer's spot. For example, start (100,100) and grip (300,300) with shift
        // (40,25) put the pointer at global (440,425), which is grip in the moved window.
        QTest::mouseRelease(window, Qt::LeftButton, {}, grip);
        // Waits with a retry because the move may land only after the events have been processed.
        QTRY_COMPARE(launcher->pos(), start + shift);
        QCOMPARE(launcher->size(), QSize(1127, 621));
    }

    void dragNotFromPanels()
    {
        const QPoint start = launcher->pos();
        QWindow *window = launcher->windowHandle();
        // The centre of pageArea lies on the browser, one of the panels that must not start a
        // drag. Because the window stays put, the release point is given in unchanged coordinates.
        const QPoint onBrowser = control("pageArea")->geometry().center();
        QTest::mousePress(window, Qt::LeftButton, {}, onBrowser);
        QTest::mouseMove(window, onBrowser + QPoint(30, 30));
        QTest::mouseRelease(window, Qt::LeftButton, {}, onBrowser + QPoint(30, 30));
        QCOMPARE(launcher->pos(), start);
    }

    void keyFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // pageSees uses PageRecorder's form: a lower-case letter with "Ctrl+" and "Shift+"
        // prefixes. windowSees uses QKeySequence text.
        QTest::addColumn<QString>("pageSees"); // empty: dropped
        QTest::addColumn<QString>("windowSees");
        // Ctrl+N with or without Shift or Alt is dropped for both the page and the other window;
        // plain N and Ctrl+M pass.
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << "";
        QTest::newRow("Ctrl+Shift+N") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                      << "" << "";
        QTest::newRow("Ctrl+Alt+N") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                    << "" << "";
        QTest::newRow("N") << int(Qt::Key_N) << Qt::KeyboardModifiers() << "n" << "N";
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << Qt::KeyboardModifiers(Qt::ControlModifier) << "Ctrl+m" << "Ctrl+M";
    }

    // Ctrl+N never reaches the page nor any other window; a Z sent after it shows
    // what came through.
    void keyFilter()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, pageSees);
        QFETCH(QString, windowSees);

        launcher->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(launcher));
        portal->browser()->setFocus();
        QVERIFY(e2e::evaluate(portal->browser(), QLatin1String(PageRecorder)).toBool());
        // The click at QuietSpot gives the page keyboard focus without touching anything
        // interactive in it.
        QTest::mouseClick(launcher->windowHandle(), Qt::LeftButton, {}, renderWidget()->mapTo(launcher, QuietSpot));

        e2e::pressKey(launcher, Qt::Key(key), modifiers);
        // A dropped key leaves no trace, so a trailing Z marks the end. Once "z" has arrived, a
        // missing earlier entry really means the key was dropped.
        e2e::pressKey(launcher, Qt::Key_Z);
        QStringList expected = pageSees.isEmpty() ? QStringList() : QStringList{pageSees};
        expected << QStringLiteral("z");
        QTRY_COMPARE(pageLog("keys"), expected);

        // A separate widget that is never shown. An empty windowSees means the filter also keeps
        // Ctrl+N from windows other than the launcher.
        KeyRecorder other;
        QTest::keyClick(&other, Qt::Key(key), modifiers);
        QCOMPARE(other.keys, windowSees.isEmpty() ? QStringList() : QStringList{windowSees});
    }

    void mouseFilter_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<QStringList>("pageSees");
        QTest::addColumn<int>("widgetsSee");
        QTest::newRow("right click through the window: press dropped, release passes") << Gesture::RightClick
                                                                                      << QStringList{"mouseup2"} << 0;
        QTest::newRow("right double-click dropped") << Gesture::RightDoubleClick << QStringList{"mouseup2", "mouseup2"} << 0;
        QTest::newRow("menu request by mouse") << Gesture::MouseMenuRequest << QStringList{} << 0;
        QTest::newRow("menu request by keyboard") << Gesture::KeyboardMenuRequest << QStringList{} << 0;
        QTest::newRow("left click passes") << Gesture::LeftClick << QStringList{"mousedown0", "mouseup0"} << 0;
        // A count of 1 here is for the launcher receiving the event itself, not the page.
        QTest::newRow("right press on the picture passes") << Gesture::RightPressOnPicture << QStringList{} << 1;
        QTest::newRow("menu request on the picture passes") << Gesture::MenuRequestOnPicture << QStringList{} << 1;
    }

    // Right-button presses and menu requests aimed at the page never reach it nor
    // its widgets; a left click sent after them shows what came through. Clicks,
    // the double-click and the Menu key come through the window object as the
    // window system's do; a menu request by mouse has no such way in Qt Test and
    // goes to the widget that would get it, and so does the right press on the
    // picture, whose count is of the press alone (through the window the menu
    // request that follows it passes too).
    void mouseFilter()
    {
        QFETCH(Gesture, gesture);
        QFETCH(QStringList, pageSees);
        QFETCH(int, widgetsSee);
        QWidget *view = renderWidget();
        // Runs PageRecorder again, which empties seen.mouse so each row starts from no events.
        QVERIFY(e2e::evaluate(portal->browser(), QLatin1String(PageRecorder)).toBool());
        RightButtonCounter counter;
        view->installEventFilter(&counter);
        launcher->installEventFilter(&counter);
        const QPoint onPicture(300, 300);
        QWindow *window = launcher->windowHandle();
        // QuietSpot moved into launcher coordinates, for the events sent through the window
        // object.
        const QPoint onPage = view->mapTo(launcher, QuietSpot);

        switch (gesture) {
        case Gesture::RightClick:
            QTest::mouseClick(window, Qt::RightButton, {}, onPage);
            break;
        case Gesture::RightDoubleClick:
            QTest::mouseDClick(window, Qt::RightButton, {}, onPage);
            break;
        case Gesture::MouseMenuRequest: {
            // The position is in the view's own coordinates, and the global position is derived
            // from it.
            QContextMenuEvent request(QContextMenuEvent::Mouse, QuietSpot, view->mapToGlobal(QuietSpot));
            QApplication::sendEvent(view, &request);
            break;
        }
        case Gesture::KeyboardMenuRequest:
            QTest::keyClick(window, Qt::Key_Menu);
            break;
        case Gesture::LeftClick:
            QTest::mouseClick(window, Qt::LeftButton, {}, onPage);
            break;
        case Gesture::RightPressOnPicture:
            // The widget overload delivers straight to the launcher. The counter sees the press,
            // and the release that follows is not counted.
            QTest::mouseClick(launcher, Qt::RightButton, {}, onPicture);
            break;
        case Gesture::MenuRequestOnPicture: {
            QContextMenuEvent request(QContextMenuEvent::Mouse, onPicture, launcher->mapToGlobal(onPicture));
            QApplication::sendEvent(launcher, &request);
            break;
        }
        }
        // Checked before the trailing click, although a left click would not change the count
        // anyway.
        QCOMPARE(counter.count, widgetsSee);
        QTest::mouseClick(window, Qt::LeftButton, {}, onPage);
        pageSees << QStringLiteral("mousedown0") << QStringLiteral("mouseup0");
        // The page log must be exactly the allowed events followed by the trailing left click. Any
        // event that slipped through shows up as an extra entry, and the retry waits for the page
        // to report.
        QTRY_COMPARE(pageLog("mouse"), pageSees);
    }

    void minimise()
    {
        QVERIFY(e2e::clickButton(launcher, "minimiseButton"));
        QVERIFY(launcher->isMinimized());
        // Restores and waits for exposure, so the launcher is shown again when cleanupTestCase
        // destroys the client.
        launcher->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(launcher));
    }
};

LORVANE_E2E_MAIN(LauncherWindowTest)
#include "tst_launcherwindow.moc"
