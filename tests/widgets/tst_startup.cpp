// Exceptions that leave an event handler or reach the entry are shown in the
// standard error box; the client goes on, and the entry still returns 0.
#include "app/application.h"
#include "app/startup.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// Events of type User throw out of event(); events of type User plus 1 are counted and accepted.
class Thrower : public QObject
{
public:
    // The test reads this to see that events still arrive after a handler threw.
    int handled = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        if (event->type() == QEvent::Type(QEvent::User + 1)) {
            ++handled;
            return true;
        }
        return QObject::event(event);
    }
};

// Closes the next error box and keeps what it said.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        // Parented to the answerer so it goes with it; it fires from the event loop the modal box
        // runs, polling every 20 ms.
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                text = box->text();
                seen = true;
                // Stopped after the first box, so only one box is closed and recorded.
                timer->stop();
                box->accept();
            }
        });
        timer->start(20);
    }
    bool seen = false;
    QString text;
};

}

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void handlerExceptionIsShownAndClientGoesOn();
    void entryGuard_data();
    void entryGuard();
};

void TestStartup::handlerExceptionIsShownAndClientGoesOn()
{
    Thrower thrower;
    BoxAnswerer answerer;
    QEvent failing(QEvent::User);
    // Sent synchronously; the test expects the box to have been shown and closed before this call
    // returns.
    QCoreApplication::sendEvent(&thrower, &failing);
    QVERIFY(answerer.seen);
    QCOMPARE(answerer.text, QStringLiteral("handler failed"));

    // Posted through the queue; QTRY_COMPARE spins the event loop until the count reaches 1.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
    QTRY_COMPARE(thrower.handled, 1);
}

void TestStartup::entryGuard_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("standard exception") << 0 << QStringLiteral("start-up failed");
    // Kind 1 throws an int, which carries no message, so the box text is expected empty.
    QTest::newRow("unknown exception") << 1 << QString();
}

void TestStartup::entryGuard()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    BoxAnswerer answerer;
    // Both branches throw, so the lambda never returns a value and the status comes from
    // runGuarded itself.
    const int status = runGuarded([kind]() -> int {
        if (kind == 0)
            throw std::runtime_error("start-up failed");
        throw 42;
    });
    QCOMPARE(status, 0);
    QVERIFY(answerer.seen);
    QCOMPARE(answerer.text, message);
}

int main(int argc, char **argv)
{
    // The application object under test must exist before any test runs.
    LorvaneApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
