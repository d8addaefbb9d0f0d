/*
 * Tests the load-recovery rules through their free functions and two stateful classes.
 * classifyLoadFailure maps an engine error domain and code to a LoadFailure, and retriesBySelf and
 * loadFailureText are then checked against that result. RecoveryPolicy is driven through sequences
 * of calls to check its back-off, its Retry-After handling and its crash window. LoadStallWatch is
 * fed timed samples and navigation events, and each row's ordering matters: started or requested
 * comes first, then samples, then the stalled or watching query. Times are plain millisecond
 * counts chosen by each test, except where a wall clock is needed for Retry-After dates.
 */
#include "base/loadfailure.h"
#include "base/loadstallwatch.h"
#include "base/recoverypolicy.h"

#include <QTest>

using lorvane::LoadErrorDomain;
using lorvane::LoadFailure;

// Needed so both enums can be used as QTest data columns and compared with QCOMPARE.
Q_DECLARE_METATYPE(LoadErrorDomain)
Q_DECLARE_METATYPE(LoadFailure)

class RecoveryTest : public QObject
{
    Q_OBJECT

private slots:
    // The codes as the engine sends them: a network error's domain is its range
    // (-1..-99 and the cache's -400s internal, -100s connection, -200s
    // certificate, -300s HTTP, -800s the resolver), an HTTP status its own.
    void classify_data()
    {
        QTest::addColumn<LoadErrorDomain>("domain");
        QTest::addColumn<int>("code");
        QTest::addColumn<LoadFailure>("failure");
        // Whether the client retries this failure on its own; rows marked false are failures a
        // retry cannot cure, such as bad addresses and 4xx pages.
        QTest::addColumn<bool>("retried");

        // A load aborted because another replaced it is no failure at all, so it has no text and
        // no retry.
        QTest::newRow("cut short by another load") << LoadErrorDomain::Internal << -3 << LoadFailure::None << false;
        QTest::newRow("timed out") << LoadErrorDomain::Internal << -7 << LoadFailure::TimedOut << true;
        QTest::newRow("network changed") << LoadErrorDomain::Internal << -21 << LoadFailure::NoNetwork << true;
        QTest::newRow("other internal") << LoadErrorDomain::Internal << -2 << LoadFailure::Other << true;
        // The -400s count as internal, per the comment above, and fall into Other, like any
        // internal code without a row of its own.
        QTest::newRow("cache miss") << LoadErrorDomain::Internal << -400 << LoadFailure::Other << true;
        QTest::newRow("refused") << LoadErrorDomain::Connection << -102 << LoadFailure::ConnectionFailed << true;
        QTest::newRow("reset") << LoadErrorDomain::Connection << -101 << LoadFailure::ConnectionFailed << true;
        QTest::newRow("disconnected") << LoadErrorDomain::Connection << -106 << LoadFailure::NoNetwork << true;
        QTest::newRow("connection timed out") << LoadErrorDomain::Connection << -118 << LoadFailure::TimedOut << true;
        QTest::newRow("TLS handshake") << LoadErrorDomain::Connection << -107 << LoadFailure::SecureConnection << true;
        // An unlisted code in the connection range falls back to ConnectionFailed, not Other.
        QTest::newRow("other connection error") << LoadErrorDomain::Connection << -150 << LoadFailure::ConnectionFailed << true;
        // Name resolution failing inside the connection range is still NameNotFound, the same as
        // the resolver's own -800s.
        QTest::newRow("name not resolved") << LoadErrorDomain::Connection << -105 << LoadFailure::NameNotFound << true;
        QTest::newRow("resolver timed out") << LoadErrorDomain::Dns << -803 << LoadFailure::NameNotFound << true;
        QTest::newRow("certificate") << LoadErrorDomain::Certificate << -202 << LoadFailure::SecureConnection << true;
        QTest::newRow("empty answer") << LoadErrorDomain::Http << -324 << LoadFailure::ServerError << true;
        QTest::newRow("garbled answer") << LoadErrorDomain::Http << -370 << LoadFailure::ServerError << true;
        QTest::newRow("redirect loop") << LoadErrorDomain::Http << -310 << LoadFailure::ServerError << true;
        // The -300s split: address and redirect-safety errors are BadAddress and never retried,
        // while protocol faults such as -310, -324 and -370 are ServerError and retried.
        QTest::newRow("invalid address") << LoadErrorDomain::Http << -300 << LoadFailure::BadAddress << false;
        QTest::newRow("disallowed scheme") << LoadErrorDomain::Http << -301 << LoadFailure::BadAddress << false;
        QTest::newRow("unknown scheme") << LoadErrorDomain::Http << -302 << LoadFailure::BadAddress << false;
        QTest::newRow("invalid redirect") << LoadErrorDomain::Http << -303 << LoadFailure::BadAddress << false;
        QTest::newRow("unsafe redirect") << LoadErrorDomain::Http << -311 << LoadFailure::BadAddress << false;
        QTest::newRow("unsafe port") << LoadErrorDomain::Http << -312 << LoadFailure::BadAddress << false;
        QTest::newRow("ftp") << LoadErrorDomain::Ftp << -601 << LoadFailure::Other << true;
        QTest::newRow("500") << LoadErrorDomain::HttpStatusCode << 500 << LoadFailure::ServerError << true;
        QTest::newRow("503") << LoadErrorDomain::HttpStatusCode << 503 << LoadFailure::ServerError << true;
        // 599 is the last code treated as a server error; the 5xx range is inclusive at both ends.
        QTest::newRow("599") << LoadErrorDomain::HttpStatusCode << 599 << LoadFailure::ServerError << true;
        QTest::newRow("404") << LoadErrorDomain::HttpStatusCode << 404 << LoadFailure::PageRefused << false;
        QTest::newRow("403") << LoadErrorDomain::HttpStatusCode << 403 << LoadFailure::PageRefused << false;
        // Below 400 a status is no failure, so 399 yields None and no text.
        QTest::newRow("399") << LoadErrorDomain::HttpStatusCode << 399 << LoadFailure::None << false;
        QTest::newRow("no error") << LoadErrorDomain::None << 0 << LoadFailure::None << false;
    }

    void classify()
    {
        QFETCH(LoadErrorDomain, domain);
        QFETCH(int, code);
        QFETCH(LoadFailure, failure);
        QFETCH(bool, retried);
        // All three checks use the same row, so a row's failure also fixes its retry flag and
        // whether it has any text.
        QCOMPARE(lorvane::classifyLoadFailure(domain, code), failure);
        QCOMPARE(lorvane::retriesBySelf(failure), retried);
        // Text is empty exactly when the failure is None; every real failure must have a message.
        QCOMPARE(lorvane::loadFailureText(failure).isEmpty(), failure == LoadFailure::None);
    }

    void ownPage_data()
    {
        QTest::addColumn<LoadErrorDomain>("domain");
        QTest::addColumn<bool>("engineErrorPage");
        QTest::addColumn<bool>("usableHtml");
        QTest::addColumn<bool>("shown");
        // The client shows the server's own page only for an HTTP status whose body is usable HTML
        // and not an engine error page; any other row falls back to the client's page.
        QTest::newRow("operator's notice") << LoadErrorDomain::HttpStatusCode << false << true << true;
        QTest::newRow("empty answer: the engine's page") << LoadErrorDomain::HttpStatusCode << true << false << false;
        QTest::newRow("plain text or blank HTML") << LoadErrorDomain::HttpStatusCode << false << false << false;
        // A network error never shows the body, even when the flags would allow it for a status.
        QTest::newRow("network error") << LoadErrorDomain::Connection << true << true << false;
    }

    void ownPage()
    {
        QFETCH(LoadErrorDomain, domain);
        QFETCH(bool, engineErrorPage);
        QFETCH(bool, usableHtml);
        QFETCH(bool, shown);
        QCOMPARE(lorvane::showsOwnPage(domain, engineErrorPage, usableHtml), shown);
    }

    void retriesBackOffAndStartOver()
    {
        lorvane::RecoveryPolicy policy;
        QList<int> delays;
        for (int retry = 0; retry < 8; ++retry)
            delays << policy.nextRetryDelay();
        // Each delay doubles from 2 s and is capped at 60 s: 2000, 4000, …, 32000, then 64000 is
        // clipped to 60000 and stays there.
        QCOMPARE(delays, (QList<int>{2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000}));
        // A success resets the back-off to its first step.
        policy.loadSucceeded();
        QCOMPARE(policy.nextRetryDelay(), 2000);
    }

    void retryAfter_data()
    {
        QTest::addColumn<QByteArray>("value");
        // The wait is in milliseconds; std::nullopt is mapped to -1 so that rejected values are
        // comparable.
        QTest::addColumn<qint64>("wait"); // -1: not a Retry-After value
        QTest::newRow("seconds") << QByteArray("120") << qint64(120000);
        QTest::newRow("spaces around") << QByteArray(" 5 ") << qint64(5000);
        QTest::newRow("zero") << QByteArray("0") << qint64(0);
        // Overflowing digits are not rejected but clamped to the 600000 ms ceiling, the same as a
        // day.
        QTest::newRow("beyond any number") << QByteArray("99999999999999999999999") << qint64(600000);
        QTest::newRow("a day") << QByteArray("86400") << qint64(600000);
        // The date is measured against now: 12:01:30 minus 12:00:00 is 90 s, so 90000 ms.
        QTest::newRow("date ahead") << QByteArray("Sat, 01 Jun 2024 12:01:30 GMT") << qint64(90000);
        // A date already past gives a zero wait, not a rejection.
        QTest::newRow("date past") << QByteArray("Sat, 01 Jun 2024 11:00:00 GMT") << qint64(0);
        QTest::newRow("none") << QByteArray() << qint64(-1);
        // Anything but unsigned decimal seconds or a date is rejected, including signs and
        // fractions.
        QTest::newRow("negative") << QByteArray("-5") << qint64(-1);
        QTest::newRow("fraction") << QByteArray("1.5") << qint64(-1);
        QTest::newRow("words") << QByteArray("soon") << qint64(-1);
    }

    void retryAfter()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, wait);
        // A fixed now makes the date rows deterministic.
        const QDateTime now(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
        QCOMPARE(lorvane::retryAfterMs(value, now).value_or(-1), wait);
    }

    // The server's word counts within bounds; without it the back-off goes on.
    void checksFollowTheServer()
    {
        // The real clock is fine here because no value in this test is a date.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        lorvane::RecoveryPolicy policy;
        QList<int> delays;
        // An empty or unparseable value means no Retry-After; "garbage" is treated like "".
        for (const char *value : {"", "0", "30", "", "86400", "", "garbage"})
            delays << policy.nextCheckDelay(value, now);
        // The expected list shows that server values are clamped to between 2000 and 600000 ("0"
        // gives 2000, "86400" gives 600000) and do not advance the back-off: the empty entries
        // still get 2000, 4000, 8000 and then 16000 in turn.
        QCOMPARE(delays, (QList<int>{2000, 2000, 30000, 4000, 600000, 8000, 16000}));
    }

    void crashes_data()
    {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<bool>>("comesBack");
        // A third crash less than 60000 ms after the first of the three is refused; at exactly
        // 60000 the first has left the window.
        QTest::newRow("third within a minute") << QList<qint64>{0, 1000, 59999} << QList<bool>{true, true, false};
        QTest::newRow("first one a minute old") << QList<qint64>{0, 1000, 60000} << QList<bool>{true, true, true};
        QTest::newRow("spread out") << QList<qint64>{0, 70000, 140000, 210000} << QList<bool>{true, true, true, true};
        // Once crashes come this fast, every further crash inside the window is refused as well.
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

    // A load started at 0 with the default limits (30 s quiet, 60 s to the first
    // paint). Each sample: time, document, content size, painted, arrived; the
    // first is the document the load replaces.
    void stall_data()
    {
        using Samples = QList<QList<qint64>>;
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<bool>("stalled");

        // Document 1 is the page being replaced; samples of it, however many, are no answer, so at
        // 30000 ms of quiet since the start the load stalls.
        const Samples silent{{0, 1, 500, 1, 1}, {10000, 1, 500, 1, 1}, {25000, 1, 500, 1, 1}};
        QTest::newRow("no answer, before the quiet time") << silent << qint64(29999) << false;
        QTest::newRow("no answer: the old page counts for nothing") << silent << qint64(30000) << true;

        // Document 2 grows in gaps of no more than 15 s, so the quiet limit never trips; the 60 s
        // first-paint limit, counted from the start at 0, is what ends it.
        const Samples unpainted{{0, 1, 500, 1, 1}, {5000, 2, 10, 0, 0},  {20000, 2, 20, 0, 0},
                                {35000, 2, 30, 0, 0}, {50000, 2, 40, 0, 0}, {59000, 2, 50, 0, 0}};
        QTest::newRow("dripping, nothing painted yet") << unpainted << qint64(59999) << false;
        QTest::newRow("dripping, nothing painted at the limit") << unpainted << qint64(60000) << true;

        // Once painted, only quiet counts: the last growth at 70000 plus 30000 gives a stall at
        // 100000.
        const Samples drawn{{0, 1, 500, 1, 1}, {5000, 2, 10, 1, 0}, {40000, 2, 20, 1, 0}, {70000, 2, 30, 1, 0}};
        QTest::newRow("half drawn, still coming") << drawn << qint64(99999) << false;
        QTest::newRow("half drawn, then nothing") << drawn << qint64(100000) << true;

        // Arrived whole and painted means done, so even ten minutes later it is not stalled.
        const Samples whole{{0, 1, 500, 1, 1}, {1000, 2, 800, 1, 1}};
        QTest::newRow("came whole and painted: its pictures take their time") << whole << qint64(600000) << false;

        // Arrived but unpainted is still watched: the size stopped changing at 1000, so at 31000
        // the quiet limit trips.
        const Samples blocked{{0, 1, 500, 1, 1}, {1000, 2, 800, 0, 1}, {20000, 2, 800, 0, 1}};
        QTest::newRow("came whole, held by a script") << blocked << qint64(31000) << true;

        const Samples sameDocument{{0, 1, 500, 1, 1}, {1000, 1, 500, 1, 1}, {2000, 1, 510, 1, 1}};
        // Growth of document 1 neither ends the wait for a new document nor counts as its first
        // paint.
        QTest::newRow("the old page changing is no first paint") << sameDocument << qint64(60000) << true;
    }

    void stall()
    {
        QFETCH(QList<QList<qint64>>, samples);
        QFETCH(qint64, at);
        QFETCH(bool, stalled);
        lorvane::LoadStallWatch watch;
        // Every row starts its load at time 0, which the sample times in the data are measured
        // from.
        watch.started(0, QUrl(QStringLiteral("http://a/")));
        for (const QList<qint64> &s : samples)
            watch.sampled(s[0], {double(s[1]), s[2], s[3] != 0, s[4] != 0});
        QCOMPARE(watch.stalled(at), stalled);
    }

    void aFinishedLoadIsNotWatched()
    {
        const QUrl address(QStringLiteral("http://a/"));
        // Short limits, presumably the quiet and first-paint times in milliseconds, keep the times
        // in this test small.
        lorvane::LoadStallWatch watch({1000, 2000});
        watch.started(0, address);
        watch.sampled(0, {1, 500, true, true});
        // The only sample is the old document, so the 1000 ms quiet limit trips.
        QVERIFY(watch.stalled(1000));
        watch.loadEnded(address);
        // After the engine reports the end at the load's address, stalled stays false however much
        // time passes.
        QVERIFY(!watch.stalled(5000));
        // A new start re-arms the watch, with its limits counted from the new start time.
        watch.started(10000, address);
        QVERIFY(!watch.stalled(10999));
        QVERIFY(watch.stalled(11000));
    }

    // What the page and the engine tell, in order: "ask X" (a top-level
    // navigation to X asked for), "start X" and "end X" (the engine's start
    // and end of a load at X), "redirect X", "download X" (the page's download
    // of X), "came" (samples: the page before, then a new document whole and
    // painted); then whether the watch goes on, and whether the watch told
    // that a document came whose end the engine never tells.
    void whichEndEndsTheWatch_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("watching");
        QTest::addColumn<bool>("endUntold");

        // Each row's events are replayed 100 ms apart; watching tells whether an end left the
        // watch running.
        QTest::newRow("its own end") << QStringList{"ask a", "start a", "end a"} << false << false;
        QTest::newRow("a start without a request, its end") << QStringList{"start a", "end a"} << false << false;
        // An end at the old address after a new navigation was asked for belongs to the replaced
        // load, so the watch keeps going.
        QTest::newRow("asked for while a load runs: the one replaced ends late")
            << QStringList{"start a", "ask b", "end a"} << true << false;
        QTest::newRow("the replaced one's end after the new start")
            << QStringList{"ask a", "start a", "ask b", "start b", "end a"} << true << false;
        QTest::newRow("then its own end") << QStringList{"start a", "ask b", "end a", "end b"} << false << false;
        QTest::newRow("the end at the redirect's address") << QStringList{"ask a", "start a", "redirect b", "end b"}
                                                          << false << false;
        QTest::newRow("a blank page after a load") << QStringList{"ask a", "start a", "start blank", "end blank"}
                                                   << false << false;
        // Asking again for the running address does not make its end a late end of a replaced
        // load.
        QTest::newRow("the same address asked for again") << QStringList{"ask a", "start a", "ask a", "end a"} << false << false;
        // An end at an address neither asked for nor started still ends the watch.
        QTest::newRow("an end at an address never asked for") << QStringList{"ask a", "start a", "end x"} << false << false;
        // A navigation that became a download is dropped, so the old load's end ends the watch.
        QTest::newRow("the navigation asked for becomes a download")
            << QStringList{"start a", "ask b", "download b", "end a"} << false << false;
        QTest::newRow("a download of the page's own") << QStringList{"ask a", "start a", "download x"} << true << false;
        // The replaced load ended, nothing started for b, and then a new document arrived; sampled
        // reports that this document's end will never be told.
        QTest::newRow("the replaced one's end, then the new page: its end untold")
            << QStringList{"start a", "ask b", "end a", "came"} << false << true;
        QTest::newRow("the new page before the replaced one's end")
            << QStringList{"start a", "ask b", "came", "end a"} << false << false;
        QTest::newRow("the page comes after its own start") << QStringList{"ask a", "start a", "came"} << false << false;
        // A later start for b means its end will be told, so no untold end is reported.
        QTest::newRow("a start after the replaced one's end: its end will come")
            << QStringList{"start a", "ask b", "end a", "start b", "came"} << false << false;
        QTest::newRow("asked for again after the replaced one's end")
            << QStringList{"start a", "ask b", "end a", "ask c", "came"} << false << false;
    }

    void whichEndEndsTheWatch()
    {
        QFETCH(QStringList, events);
        QFETCH(bool, watching);
        QFETCH(bool, endUntold);
        lorvane::LoadStallWatch watch;
        qint64 now = 0;
        bool untold = false;
        for (const QString &event : events) {
            const QStringList parts = event.split(u' ');
            // For "came", parts.value(1) is empty, so address is unused there.
            const QUrl address(QStringLiteral("http://%1/").arg(parts.value(1)));
            if (parts.at(0) == u"came") {
                // The first sample is the page being replaced, the second a new document, whole
                // and painted; untold collects a true from either call.
                untold = watch.sampled(now, {1, 500, true, true}) || untold;
                untold = watch.sampled(now + 50, {2, 800, true, true}) || untold;
            } else if (parts.at(0) == u"ask")
                watch.requested(now, address);
            else if (parts.at(0) == u"start")
                watch.started(now, address);
            else if (parts.at(0) == u"redirect")
                watch.redirected(address);
            else if (parts.at(0) == u"end")
                watch.loadEnded(address);
            else if (parts.at(0) == u"download")
                watch.turnedAway(address);
            // Advancing the clock keeps events in order and lets the "came" samples fall 50 ms
            // apart inside one step.
            now += 100;
        }
        QCOMPARE(watch.watching(), watching);
        QCOMPARE(untold, endUntold);
    }
};

// No QApplication is needed; the code under test uses only core types.
QTEST_APPLESS_MAIN(RecoveryTest)
#include "tst_recovery.moc"
