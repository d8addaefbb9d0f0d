#include "shell/loadfailure.h"
#include "shell/recoverypolicy.h"

#include <QTest>

using lorvane::LoadErrorDomain;
using lorvane::LoadFailure;

Q_DECLARE_METATYPE(LoadErrorDomain)
Q_DECLARE_METATYPE(LoadFailure)

class RecoveryTest : public QObject
{
    Q_OBJECT

private slots:
    void classify_data()
    {
        QTest::addColumn<LoadErrorDomain>("domain");
        QTest::addColumn<int>("code");
        QTest::addColumn<LoadFailure>("failure");

        QTest::newRow("cut short by another load") << LoadErrorDomain::Internal << -3 << LoadFailure::None;
        QTest::newRow("timed out") << LoadErrorDomain::Internal << -7 << LoadFailure::TimedOut;
        QTest::newRow("network changed") << LoadErrorDomain::Internal << -21 << LoadFailure::NoNetwork;
        QTest::newRow("other internal") << LoadErrorDomain::Internal << -2 << LoadFailure::None;
        QTest::newRow("refused") << LoadErrorDomain::Connection << -102 << LoadFailure::ConnectionFailed;
        QTest::newRow("reset") << LoadErrorDomain::Connection << -101 << LoadFailure::ConnectionFailed;
        QTest::newRow("disconnected") << LoadErrorDomain::Connection << -106 << LoadFailure::NoNetwork;
        QTest::newRow("connection timed out") << LoadErrorDomain::Connection << -118 << LoadFailure::TimedOut;
        QTest::newRow("TLS handshake") << LoadErrorDomain::Connection << -107 << LoadFailure::SecureConnection;
        QTest::newRow("other connection error") << LoadErrorDomain::Connection << -150 << LoadFailure::ConnectionFailed;
        QTest::newRow("name not resolved") << LoadErrorDomain::Dns << -105 << LoadFailure::NameNotFound;
        QTest::newRow("certificate") << LoadErrorDomain::Certificate << -202 << LoadFailure::SecureConnection;
        QTest::newRow("empty answer") << LoadErrorDomain::Http << -324 << LoadFailure::ServerError;
        QTest::newRow("500") << LoadErrorDomain::HttpStatusCode << 500 << LoadFailure::ServerError;
        QTest::newRow("503") << LoadErrorDomain::HttpStatusCode << 503 << LoadFailure::ServerError;
        QTest::newRow("599") << LoadErrorDomain::HttpStatusCode << 599 << LoadFailure::ServerError;
        QTest::newRow("404 is the page's own") << LoadErrorDomain::HttpStatusCode << 404 << LoadFailure::None;
        QTest::newRow("600") << LoadErrorDomain::HttpStatusCode << 600 << LoadFailure::None;
        QTest::newRow("no error") << LoadErrorDomain::None << 0 << LoadFailure::None;
    }

    void classify()
    {
        QFETCH(LoadErrorDomain, domain);
        QFETCH(int, code);
        QFETCH(LoadFailure, failure);
        QCOMPARE(lorvane::classifyLoadFailure(domain, code), failure);
        QCOMPARE(lorvane::loadFailureText(failure).isEmpty(), failure == LoadFailure::None);
    }

    void retriesBackOffAndStartOver()
    {
        lorvane::RecoveryPolicy policy;
        QList<int> delays;
        for (int retry = 0; retry < 8; ++retry)
            delays << policy.nextRetryDelay();
        QCOMPARE(delays, (QList<int>{2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000}));
        policy.loadSucceeded();
        QCOMPARE(policy.nextRetryDelay(), 2000);
    }

    void crashes_data()
    {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<bool>>("comesBack");
        QTest::newRow("third within a minute") << QList<qint64>{0, 1000, 59999} << QList<bool>{true, true, false};
        QTest::newRow("first one a minute old") << QList<qint64>{0, 1000, 60000} << QList<bool>{true, true, true};
        QTest::newRow("spread out") << QList<qint64>{0, 70000, 140000, 210000} << QList<bool>{true, true, true, true};
        QTest::newRow("keeps crashing") << QList<qint64>{0, 10, 20, 30} << QList<bool>{true, true, false, false};
    }

    void crashes()
    {
        QFETCH(QList<qint64>, times);
        QFETCH(QList<bool>, comesBack);
        lorvane::RecoveryPolicy policy;
        QList<bool> seen;
        for (qint64 time : times)
            seen << policy.crashed(time);
        QCOMPARE(seen, comesBack);
    }
};

QTEST_APPLESS_MAIN(RecoveryTest)
#include "tst_recovery.moc"
