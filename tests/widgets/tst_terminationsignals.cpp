// The signal handler as the interrupted code sees it: errno is what it was,
// also when the handler's write fails; a signal ignored at start stays
// ignored; after the watcher is gone a further signal changes nothing.
#include "app/terminationsignals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>

namespace {

bool ignored(int signalNumber)
{
    struct sigaction current = {};
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

}

class TerminationSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
            signal(signalNumber, SIG_DFL);
    }

    // Raised far more often than the socket pair holds: the writes that
    // fail must not leave their error behind.
    void errnoIsKept()
    {
        TerminationSignals watcher;
        for (int i = 0; i < 20000; ++i) {
            errno = ENOTTY;
            raise(SIGTERM);
            QCOMPARE(errno, ENOTTY);
        }
        QSignalSpy received(&watcher, &TerminationSignals::received);
        QVERIFY(received.wait(2000));
        QCOMPARE(received.first().first().toInt(), SIGTERM);
    }

    void ignoredAtStartStaysIgnored()
    {
        signal(SIGHUP, SIG_IGN);
        TerminationSignals watcher;
        QSignalSpy received(&watcher, &TerminationSignals::received);
        QVERIFY(ignored(SIGHUP));
        raise(SIGHUP);
        raise(SIGINT);
        QVERIFY(received.wait(2000));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toInt(), SIGINT);
    }

    // The process is ending: the engine may still be writing.
    void afterTheWatcherASignalChangesNothing()
    {
        { TerminationSignals watcher; }
        raise(SIGTERM);
        raise(SIGINT);
        raise(SIGHUP);
        QVERIFY(ignored(SIGTERM) && ignored(SIGINT) && ignored(SIGHUP));
    }
};

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "tst_terminationsignals.moc"
