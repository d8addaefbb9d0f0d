// What the demo site answers, which the end-to-end tests and the benchmark
// rely on: the game page at each game address with its zone, each host's own
// pages and the shared files, caching, and the 503 of a server that is down.
#include "buildconfig.h"
#include "demo/demosite.h"

#include <QTest>

using Status = QHttpServerResponse::StatusCode;
using namespace Qt::StringLiterals;

class TestDemoSite : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void TestDemoSite::answers_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("down");       // the path prefix that answers 503
    QTest::addColumn<Status>("status");
    QTest::addColumn<QByteArray>("bodyHolds");
    QTest::addColumn<QByteArrayList>("headers"); // "Name: value", each among the answer's

    const QByteArray portal = lorvane::build::PortalHost;
    const QByteArray partner = lorvane::build::PartnerHost;
    const QByteArray resource = lorvane::build::ResourceHost;
    // The headers that every HTML page row expects: UTF-8 HTML that is never cached.
    const QByteArrayList page{"Content-Type: text/html; charset=utf-8", "Cache-Control: no-store"};
    // A non-Ok answer must equal its body exactly, so this is the complete 404 page.
    const QByteArray notFound = "<html><body><h1>404</h1></body></html>";

    // Each game address answers with the page for the zone given by the server parameter, and the
    // zone appears in the title; bodies are compared as UTF-8.
    QTest::newRow("game page, zone one") << portal << "/game.html?server=1"_ba << QByteArray() << Status::Ok
                                         << u"<title>Lorvane 一区 烈焰山</title>"_qs.toUtf8() << page;
    QTest::newRow("game page, portal's zone") << portal << "/index_game.html?server=4"_ba << QByteArray() << Status::Ok
                                              << u"<title>Lorvane 四区 官方专区</title>"_qs.toUtf8() << page;
    QTest::newRow("game page, partner's zone") << partner << "/playgame_1.html?server=3"_ba << QByteArray() << Status::Ok
                                               << u"<title>Lorvane 三区 合作专区</title>"_qs.toUtf8() << page;
    // Game addresses belong to their own host: the portal's /game.html is 404 on the partner.
    QTest::newRow("a game address of another host") << partner << "/game.html"_ba << QByteArray() << Status::NotFound
                                                     << notFound << QByteArrayList{"Content-Type: text/html"};
    // The portal's jump page has its host names filled in, so it contains the portal's own game
    // address.
    QTest::newRow("hosts written into the portal")
        << portal << "/hot_update/url_redirect/jump24.html?type=0&ver=7"_ba << QByteArray() << Status::Ok
        << "'http://" + portal + "/game.html?server=1'" << page;
    QTest::newRow("the resource host's own page")
        << resource << "/publish/hot_update/url_redirect/jump24.html?type=1"_ba << QByteArray() << Status::Ok
        << u"官方资源站"_qs.toUtf8() << page;
    // A shared file is served on every host, with its own content type.
    QTest::newRow("a shared file on every host") << resource << "/game.css"_ba << QByteArray() << Status::Ok << "#stage"_ba
                                                 << QByteArrayList{"Content-Type: text/css; charset=utf-8"};
    // Pages under /cache are cacheable for a day and set a login cookie that lasts as long.
    QTest::newRow("cacheable, with a lasting login")
        << portal << "/cache/page.html"_ba << QByteArray() << Status::Ok << "<title>"_ba
        << QByteArrayList{"Cache-Control: max-age=86400", "Set-Cookie: lorvane_login=demo-player; Max-Age=86400; Path=/"};
    // A folder is not listed and has no default page, so it answers 404.
    QTest::newRow("a folder without an index") << portal << "/cache/"_ba << QByteArray() << Status::NotFound << notFound
                                               << QByteArrayList();
    // Percent-encoded ".." segments do not reach files outside the site's folder.
    QTest::newRow("out of the site's folder") << portal << "/%2e%2e/%2e%2e/demosite.cpp"_ba << QByteArray() << Status::NotFound
                                              << notFound << QByteArrayList();
    QTest::newRow("unknown host") << "localhost:8765"_ba << "/game.html"_ba << QByteArray() << Status::NotFound << notFound
                                  << QByteArrayList();
    // While a prefix is down, matching targets answer 503 with Retry-After; the query string does
    // not stop the match.
    QTest::newRow("down") << portal << "/game.html?server=1"_ba << "/game.html"_ba << Status::ServiceUnavailable
                          << "<html><body><h1>503</h1></body></html>"_ba
                          << QByteArrayList{"Content-Type: text/html", "Retry-After: 5"};
    // Targets outside the down prefix are answered as usual.
    QTest::newRow("down elsewhere") << portal << "/news.html"_ba << "/game.html"_ba << Status::Ok << "<title>"_ba << page;
}

void TestDemoSite::answers()
{
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, down);
    QFETCH(Status, status);
    QFETCH(QByteArray, bodyHolds);
    QFETCH(QByteArrayList, headers);

    // A new site for each row, so an unavailable prefix never carries over to later rows.
    DemoSite site;
    // Rows with nothing down pass an empty prefix.
    site.setUnavailable(down);
    const QHttpServerResponse response = site.answer(host, target);
    QCOMPARE(response.statusCode(), status);
    // The failure message prints the body, which shows what was actually served.
    QVERIFY2(response.data().contains(bodyHolds), response.data().constData());
    if (status != Status::Ok)
        QCOMPARE(response.data(), bodyHolds);
    // Checked on every answer, so a template field the site failed to fill shows up on any page.
    QVERIFY2(!response.data().contains("{{"), "a placeholder left in the page");
    // Each expected header is split at its first ": " into name and value; the value must be among
    // the answer's values for that name, and extra headers are allowed.
    for (const QByteArray &header : headers) {
        const qsizetype colon = header.indexOf(": ");
        QVERIFY2(response.headers(header.left(colon)).contains(header.mid(colon + 2)), header.constData());
    }
}

// Creates a QCoreApplication without a GUI before the tests run.
QTEST_GUILESS_MAIN(TestDemoSite)
#include "tst_demosite.moc"
