// What the client is built with, seen on the client that main() starts: its
// picture before the engine, the bridge ports it tries first, the version
// caption, and the game bar's layout and title font.
#include "tests/e2e/clientfixture.h"

#include "bridge/bridgelistener.h"

#include <QLabel>
#include <QSignalSpy>

class BuiltInValuesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<e2e::StartedClient> client;

    QWidget *barChild(const char *name) const { return client->game()->findChild<QWidget *>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        client = std::make_unique<e2e::StartedClient>();
        QSignalSpy ready(&client->starter, &ClientStarter::ready);
        client->starter.start();
        // The picture is on screen before the engine starts, and stays: the
        // page's view does not make the window be made anew.
        QVERIFY(QTest::qWaitForWindowExposed(client->launcher()));
        QVERIFY(ready.isEmpty());
        const WId window = client->launcher()->winId();
        QVERIFY(ready.wait(30000));
        QVERIFY(QTest::qWaitFor([this] { return client->portal()->browser()->isVisible(); }));
        QCOMPARE(client->launcher()->winId(), window);
        QVERIFY(QTest::qWaitForWindowExposed(client->launcher()));
    }

    void cleanupTestCase() { client.reset(); }

    void versionCaption()
    {
        auto *version = client->launcher()->findChild<QLabel *>(QStringLiteral("version"));
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("v20.08.19.01"));
    }

    // Taken ports move the listeners up; nothing else here holds these.
    void bridgePorts()
    {
        QCOMPARE(client->portal()->bridge()->port(), quint16(3581));
        client->client()->showGame(e2e::gameAddress("?server=1"));
        QVERIFY(client->game()->bridge()->isActive());
        QCOMPARE(client->game()->bridge()->port(), quint16(10803));
    }

    void gameBarLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("exit") << "exitButton" << QRect(358, 2, 57, 24);
        QTest::newRow("size") << "sizeButton" << QRect(329, 2, 29, 24);
        QTest::newRow("minimise") << "minimiseButton" << QRect(300, 2, 29, 24);
        QTest::newRow("tray") << "trayButton" << QRect(170, 18, 81, 24);
        QTest::newRow("reload") << "reloadButton" << QRect(83, 15, 81, 24);
        QTest::newRow("back") << "backButton" << QRect(0, 18, 81, 24);
        QTest::newRow("buttons' picture") << "barButtonsPicture" << QRect(0, 0, 422, 45);
        QTest::newRow("logo") << "logo" << QRect(0, 0, 110, 45);
        QTest::newRow("emblem") << "emblem" << QRect(74, 2, 101, 45);
    }

    void gameBarLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        client->game()->setWindowMode(GameWindow::Mode::Normal);
        QWidget *child = barChild(name.toLatin1().constData());
        QVERIFY(child);
        QCOMPARE(child->geometry(), place);
        // The buttons' panel keeps its width at the bar's right end.
        const QWidget *buttons = barChild("barButtons");
        QCOMPARE(buttons->geometry(), QRect(client->game()->width() - 4 - 422, 0, 422, 45));
        QCOMPARE(barChild("bar")->height(), 45);
    }

    void gameTitle()
    {
        auto *title = client->game()->findChild<QLabel *>(QStringLiteral("title"));
        QVERIFY(title);
        QCOMPARE(title->pos(), QPoint(383, 9));
        QCOMPARE(title->font().pixelSize(), 17);
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().families().value(0), QStringLiteral("Microsoft YaHei UI Light"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xa0, 0xa0, 0xa0));
    }
};

LORVANE_E2E_MAIN(BuiltInValuesTest)
#include "tst_builtinvalues.moc"
