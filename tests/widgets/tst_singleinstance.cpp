// One client per player, the lock and socket as a later start meets them: a
// free or abandoned lock is taken; a running client is reached, with the
// desktop's activation token, also where the data folder's path is too long
// for a socket's address; a lock held on another machine or by a client that
// does not answer ends the start with the reason in a box and status 1.
#include "app/application.h"
#include "app/singleinstance.h"
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A lock file as QLockFile writes it: process, program, host, machine and boot.
void writeLock(const QString &folder, qint64 pid, const QString &host, const QByteArray &machine, const QByteArray &boot)
{
    QFile lock(folder + QStringLiteral("/client.lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nlorvane\n" + host.toUtf8() + '\n' + machine + '\n' + boot + '\n');
}

void writeThisMachinesLock(const QString &folder, qint64 pid)
{
    writeLock(folder, pid, QSysInfo::machineHostName(), QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId());
}

void writeOtherMachinesLock(const QString &folder)
{
    writeLock(folder, 4242, QStringLiteral("another-machine"), "0123456789abcdef0123456789abcdef",
              "fedcba98-7654-3210-fedc-ba9876543210");
}

// A process number that was in use and is not any more.
qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// Who holds the lock when the later start comes.
enum class Held { Free, Ended, Running, OtherMachine, Unanswered };

}

Q_DECLARE_METATYPE(Held)

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        // Where a socket goes that does not fit beside the lock.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void laterStart_data()
    {
        QTest::addColumn<Held>("held");
        QTest::addColumn<int>("folderLength");
        QTest::addColumn<bool>("claims");
        QTest::addColumn<bool>("handsOver");
        QTest::addColumn<QString>("reasonHas");

        QTest::newRow("free") << Held::Free << 0 << true << false << QString();
        QTest::newRow("left by a client that has ended") << Held::Ended << 0 << true << false << QString();
        QTest::newRow("held by a running client") << Held::Running << 0 << false << true << QString();
        QTest::newRow("held by a running client, folder too long for a socket")
            << Held::Running << 200 << false << true << QString();
        QTest::newRow("held on another machine sharing the home")
            << Held::OtherMachine << 0 << false << false << QStringLiteral(u"another-machine");
        QTest::newRow("held by a client that does not answer")
            << Held::Unanswered << 0 << false << false << QStringLiteral(u"没有回应");
    }

    void laterStart()
    {
        QFETCH(Held, held);
        QFETCH(int, folderLength);
        QFETCH(bool, claims);
        QFETCH(bool, handsOver);
        QFETCH(QString, reasonHas);

        QTemporaryDir home;
        QString folder = home.path() + QStringLiteral("/data");
        folder += QString(qMax(0, folderLength - int(folder.size())), QLatin1Char('d'));
        QVERIFY(QDir().mkpath(folder));

        std::unique_ptr<SingleInstance> running;
        QLockFile silent(folder + QStringLiteral("/client.lock"));
        switch (held) {
        case Held::Free:
            break;
        case Held::Ended:
            writeThisMachinesLock(folder, endedProcess());
            break;
        case Held::Running:
            running = std::make_unique<SingleInstance>(folder);
            QVERIFY(running->claim());
            break;
        case Held::OtherMachine:
            writeOtherMachinesLock(folder);
            break;
        case Held::Unanswered:
            // This process holds the lock, as a client that hangs would, and listens nowhere.
            QVERIFY(silent.tryLock(0));
            break;
        }

        SingleInstance later(folder);
        QCOMPARE(later.claim(), claims);
        if (claims)
            return;
        std::unique_ptr<QSignalSpy> requested;
        if (running)
            requested = std::make_unique<QSignalSpy>(running.get(), &SingleInstance::activationRequested);
        QCOMPARE(later.activateRunning("desktop-token_1"), handsOver);
        if (handsOver) {
            QVERIFY(requested->wait(5000));
            QCOMPARE(requested->first().first().toByteArray(), QByteArray("desktop-token_1"));
        } else {
            QVERIFY2(later.failure().contains(reasonHas), qPrintable(later.failure()));
        }
    }

    // What main() does with a start that can do neither.
    void refusedStartTellsThePlayer()
    {
        QTemporaryDir home;
        writeOtherMachinesLock(home.path());
        SingleInstance later(home.path());
        QVERIFY(!later.claim());
        QVERIFY(!later.activateRunning());

        QString shown;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&shown] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        answer.start(20);
        QCOMPARE(refuseStart(later.failure()), 1);
        QVERIFY(shown.contains(QStringLiteral(u"another-machine")));
        QVERIFY(shown.contains(QDir::toNativeSeparators(home.path() + QStringLiteral("/client.lock"))));
    }
};

int main(int argc, char **argv)
{
    LorvaneApplication app(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
