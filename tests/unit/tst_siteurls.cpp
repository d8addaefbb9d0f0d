/*
 * Checks the launcher's address builders, the cache-busting number generator and the placeholder
 * scripts. portalUrl and siteLinkUrl are compared against whole expected strings. The generator is
 * tested for its range, for coverage of that range and for giving the same sequence for the same
 * seed. The placeholder scripts are checked as an ordered list of three strings.
 */
#include "launcher/siteurls.h"
#include "base/cachebuster.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestSiteUrls : public QObject
{
    Q_OBJECT
private slots:
    void portalUrl();
    void siteLinkUrl_data();
    void siteLinkUrl();
    void generatorStaysIn15Bits();
    void sameSeedSameNumber();
    void placeholderScripts();
};

void TestSiteUrls::portalUrl()
{
    // The host goes in as given, port included. The second number fills jumpN.html verbatim, so -3
    // gives jump-3. The last number becomes ver, and type is 0 in both cases.
    QCOMPARE(lorvane::portalUrl(QStringLiteral("portal.example.cn"), 24, 31337),
             QStringLiteral("http://portal.example.cn/hot_update/url_redirect/jump24.html?type=0&ver=31337"));
    QCOMPARE(lorvane::portalUrl(QStringLiteral("127.0.0.1:8765"), -3, 0),
             QStringLiteral("http://127.0.0.1:8765/hot_update/url_redirect/jump-3.html?type=0&ver=0"));
}

void TestSiteUrls::siteLinkUrl_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("url");
    // There is one row per type, 1 to 4. Unlike the portal address, the site link path has a
    // publish segment and carries the row's type.
    for (int type = 1; type <= 4; ++type)
        QTest::addRow("type %d", type) << type
            << QStringLiteral("http://res.example.cn/publish/hot_update/url_redirect/jump24.html?type=%1&ver=77").arg(type);
}

void TestSiteUrls::siteLinkUrl()
{
    QFETCH(int, type);
    QFETCH(QString, url);
    QCOMPARE(lorvane::siteLinkUrl(QStringLiteral("res.example.cn"), 24, type, 77), url);
}

void TestSiteUrls::generatorStaysIn15Bits()
{
    lorvane::CacheBuster generator;
    QSet<int> seen;
    // Four seeds, from 0 up to the largest unsigned value, with 20000 draws each: 80000 values,
    // each within 0..Max.
    for (unsigned int seed : {0u, 1u, 1765000000u, 0xFFFFFFFFu}) {
        generator.seed(seed);
        for (int i = 0; i < 20000; ++i) {
            const int n = generator.next();
            QVERIFY2(n >= 0 && n <= lorvane::CacheBuster::Max, qPrintable(QString::number(n)));
            seen.insert(n);
        }
    }
    QVERIFY(seen.size() > 25000); // the whole range is reached, not a corner of it
    // The classic sequence from seed 1, as C libraries of that kind give it.
    generator.seed(1);
    // Reseeding restarts the sequence, so the first two draws after seed(1) must always be these.
    QCOMPARE(generator.next(), 16838);
    QCOMPARE(generator.next(), 5758);
}

// Seeding with the same second gives the same number; the links then draw the
// numbers that follow without seeding.
void TestSiteUrls::sameSeedSameNumber()
{
    // Two separate generators seeded alike must agree draw for draw, so the sequence depends on
    // the seed alone.
    lorvane::CacheBuster a;
    lorvane::CacheBuster b;
    a.seed(1765900000u);
    b.seed(1765900000u);
    QCOMPARE(a.next(), b.next());
    QCOMPARE(a.next(), b.next());
}

void TestSiteUrls::placeholderScripts()
{
    const QStringList scripts = lorvane::placeholderScripts();
    // Order matters: the loading text is written first, then the background colour is set, then
    // scrolling is turned off.
    QCOMPARE(scripts.size(), 3);
    QCOMPARE(scripts.at(0), QString::fromUtf8("document.write('<p align=\"center\"><font color=\"#cccccc\">loading\xE2\x80\xA6\xE2\x80\xA6</font></p>')"));
    QCOMPARE(scripts.at(1), QStringLiteral("document.body.style.backgroundColor='#0e0905';"));
    QCOMPARE(scripts.at(2), QStringLiteral("document.body.scroll='no';"));
}

QTEST_APPLESS_MAIN(TestSiteUrls)
#include "tst_siteurls.moc"
