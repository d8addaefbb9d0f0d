/*
 * Checks launcherDropsInput, which reads one input event as type, key, modifiers, mouse button and
 * whether it lands inside the browser, and says whether the launcher swallows it. The rows show
 * Ctrl+N presses dropped everywhere, with or without extra modifiers. Inside the browser,
 * right-button presses, double-clicks, context-menu events, the Menu key and Shift+F10 are dropped
 * too. Releases, left clicks, and the same events outside the browser pass.
 */
#include "launcher/inputfilter.h"

#include <QTest>

// Registers QEvent::Type so it can be a QTest column.
Q_DECLARE_METATYPE(QEvent::Type)

class LauncherInputFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void drops_data()
    {
        QTest::addColumn<QEvent::Type>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("insideBrowser");
        QTest::addColumn<bool>("dropped");

        const Qt::KeyboardModifiers none;
        const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
        // A combination of modifier flags; Ctrl+N still matches when Shift and Alt are held too.
        const auto all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

        QTest::newRow("ctrl+N, any window") << QEvent::KeyPress << int(Qt::Key_N) << ctrl << Qt::NoButton << false << true;
        QTest::newRow("ctrl+shift+alt+N") << QEvent::KeyPress << int(Qt::Key_N) << all << Qt::NoButton << true << true;
        QTest::newRow("N alone") << QEvent::KeyPress << int(Qt::Key_N) << none << Qt::NoButton << true << false;
        QTest::newRow("ctrl+M") << QEvent::KeyPress << int(Qt::Key_M) << ctrl << Qt::NoButton << true << false;
        // Only the press is dropped; the matching release gets through.
        QTest::newRow("release of ctrl+N") << QEvent::KeyRelease << int(Qt::Key_N) << ctrl << Qt::NoButton << true << false;
        QTest::newRow("right press in page") << QEvent::MouseButtonPress << 0 << none << Qt::RightButton << true << true;
        QTest::newRow("right double-click in page") << QEvent::MouseButtonDblClick << 0 << none << Qt::RightButton << true << true;
        // A right-button release passes even inside the page, since only press and double-click
        // are dropped.
        QTest::newRow("right release in page") << QEvent::MouseButtonRelease << 0 << none << Qt::RightButton << true << false;
        QTest::newRow("context menu in page") << QEvent::ContextMenu << 0 << none << Qt::NoButton << true << true;
        // Outside the browser, right clicks and context menus are left alone.
        QTest::newRow("right press on picture") << QEvent::MouseButtonPress << 0 << none << Qt::RightButton << false << false;
        QTest::newRow("context menu on picture") << QEvent::ContextMenu << 0 << none << Qt::NoButton << false << false;
        QTest::newRow("menu key in page") << QEvent::KeyPress << int(Qt::Key_Menu) << none << Qt::NoButton << true << true;
        // Shift+F10 is dropped like the Menu key, but F10 alone is not.
        QTest::newRow("shift+F10 in page") << QEvent::KeyPress << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::NoButton << true << true;
        QTest::newRow("F10 alone in page") << QEvent::KeyPress << int(Qt::Key_F10) << none << Qt::NoButton << true << false;
        QTest::newRow("menu key elsewhere") << QEvent::KeyPress << int(Qt::Key_Menu) << none << Qt::NoButton << false << false;
        QTest::newRow("left press in page") << QEvent::MouseButtonPress << 0 << none << Qt::LeftButton << true << false;
    }

    void drops()
    {
        QFETCH(QEvent::Type, type);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, insideBrowser);
        // The braces build the filter's input from the columns in the order type, key, modifiers,
        // button, insideBrowser.
        QTEST(lorvane::launcherDropsInput({type, key, modifiers, button, insideBrowser}), "dropped");
    }
};

QTEST_APPLESS_MAIN(LauncherInputFilterTest)
#include "tst_launcherinputfilter.moc"
