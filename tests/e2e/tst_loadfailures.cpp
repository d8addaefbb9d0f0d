// Loads that fail in ways no retry mends, the operator's own error pages, and
// loads that stall, in the game window of the real client against a loopback
// server that answers each case as told.
#include "tests/e2e/clientfixture.h"

#include "browser/pageguard.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

using namespace e2e;

namespace {

// Answers each path with a handler of the case; a handler gets the socket and
// how many times its path has been asked for before.
class CaseServer : public QObject
{
public:
    using Handler = std::function<void(QTcpSocket *, int)>;

    struct Request
    {
        QByteArray path;
        bool pageLoad; // a navigation of the engine, not a request from outside the page
    };

    CaseServer() { connect(&m_server, &QTcpServer::newConnection, this, &CaseServer::onConnection); }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString address(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    void on(const QByteArray &path, Handler handler) { m_handlers[path] = std::move(handler); }
    // The whole answer, then the connection closes.
    void answer(const QByteArray &path, const QByteArray &response)
    {
        on(path, [response](QTcpSocket *socket, int) { sendAndClose(socket, response); });
    }
    qsizetype count(const QByteArray &path, bool pageLoad) const
    {
        return std::count_if(requests.cbegin(), requests.cend(),
                             [&](const Request &r) { return r.path == path && r.pageLoad == pageLoad; });
    }

    static void sendAndClose(QTcpSocket *socket, const QByteArray &bytes)
    {
        socket->write(bytes);
        socket->disconnectFromHost();
    }
    // Writes piece every intervalMs until the connection ends.
    static void drip(QTcpSocket *socket, const QByteArray &head, const QByteArray &piece, int intervalMs)
    {
        socket->write(head);
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, piece] { socket->write(piece); });
        timer->start(intervalMs);
    }

    QList<Request> requests;

private:
    void onConnection()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        }
    }

    void onReadyRead(QTcpSocket *socket)
    {
        QByteArray buffered = socket->property("buffered").toByteArray() + socket->readAll();
        socket->setProperty("buffered", buffered);
        const qsizetype end = buffered.indexOf("\r\n\r\n");
        if (end < 0 || socket->property("served").toBool())
            return;
        socket->setProperty("served", true);
        const QByteArray head = buffered.left(end).toLower();
        const QByteArray path = head.split(' ').value(1);
        const int before = int(std::count_if(requests.cbegin(), requests.cend(),
                                             [&](const Request &r) { return r.path == path; }));
        requests.append({path, head.contains("\r\nsec-fetch-mode: navigate")});
        const Handler handler = m_handlers.value(path);
        if (handler)
            handler(socket, before);
        else
            sendAndClose(socket, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    }

    QTcpServer m_server;
    QMap<QByteArray, Handler> m_handlers;
};

QByteArray response(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray htmlPage(const char *id, const QString &text)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p id=\"%1\">%2</p></body></html>")
        .arg(QLatin1String(id), text)
        .toUtf8();
}

const QByteArray HtmlType = "Content-Type: text/html; charset=utf-8\r\n";

// A page that has come, for a retry to find.
const QByteArray UpPage = response("200 OK", HtmlType, htmlPage("up", QStringLiteral("ok")));

}

class LoadFailuresTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestClient> client;
    CaseServer server;

    QWidget *errorView() const { return client->game->findChild<QWidget *>(QStringLiteral("pageError")); }
    bool errorShown() const { return errorView() && errorView()->isVisible(); }
    QString errorCause() const { return errorView()->findChild<QLabel *>(QStringLiteral("cause"))->text(); }
    QWebEnginePage *page() const { return client->game->browser()->page(); }

    // Clicks the view's retry button through the window system.
    void clickRetry() const
    {
        e2e::clickWidget(errorView()->findChild<QPushButton *>(QStringLiteral("retry")));
    }

    bool pageShows(const char *id) const { return waitForElement(client->game->browser(), QLatin1String(id)); }

    void open(const char *path) { client->client->showGame(server.address(path)); }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        client = std::make_unique<TestClient>();
        QVERIFY(client->portalShown());
        // Stalls are told within seconds here, not half a minute.
        auto *guard = client->game->findChild<PageGuard *>();
        QVERIFY(guard);
        guard->setStallLimits({2000, 4000});
    }

    void cleanupTestCase() { client.reset(); }

    // Every case ends on a page that came, so that the next starts afresh.
    void cleanup()
    {
        client->client->showGame(gameAddress("?server=1"));
        QVERIFY(waitForElement(client->game->browser(), QStringLiteral("stage"), 20000));
        QTRY_VERIFY(!errorShown());
    }

    // Answers without a page worth showing get the client's view, never the
    // engine's English page; only causes that waiting can mend are retried by
    // themselves, and the button retries every one.
    void answersWithoutAPage_data()
    {
        QTest::addColumn<QByteArray>("answer"); // empty: nothing listens on the port
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("retried");

        const QString badAddress = QStringLiteral(u"网页地址无效");
        const QString unavailable = QStringLiteral(u"服务器暂时不可用");
        QTest::newRow("invalid redirect") << response("302 Found", "Location: http://[bad\r\n", {}) << badAddress << false;
        QTest::newRow("redirect to a file") << response("302 Found", "Location: file:///etc/hostname\r\n", {})
                                            << badAddress << false;
        QTest::newRow("redirect to an unsafe port") << response("302 Found", "Location: http://127.0.0.1:25/\r\n", {})
                                                    << badAddress << false;
        QTest::newRow("refused port") << QByteArray() << QStringLiteral(u"无法连接服务器") << true;
        QTest::newRow("503 without a body") << response("503 Service Unavailable", {}, {}) << unavailable << true;
        QTest::newRow("503 with plain text") << response("503 Service Unavailable",
                                                         "Content-Type: text/plain\r\nRetry-After: 1\r\n", "busy")
                                             << unavailable << true;
        QTest::newRow("503 with an empty HTML page")
            << response("503 Service Unavailable", HtmlType, "<html><body> </body></html>") << unavailable << true;
        QTest::newRow("garbled answer") << QByteArray("HELLO\r\n\r\n") << unavailable << true;
        QTest::newRow("404 without a body") << response("404 Not Found", {}, {}) << QStringLiteral(u"页面不存在或无权访问")
                                            << false;
    }

    void answersWithoutAPage()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, cause);
        QFETCH(bool, retried);

        QString address;
        if (answer.isEmpty()) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
        } else {
            server.answer("/case", answer);
            address = server.address("/case");
        }
        client->client->showGame(address);
        QTRY_VERIFY_WITH_TIMEOUT(errorShown(), 15000);
        QCOMPARE(errorCause(), cause);

        QSignalSpy again(page(), &QWebEnginePage::loadStarted);
        if (retried) {
            QVERIFY(again.wait(10000));
        } else {
            // The first retry would come after two seconds.
            QTest::qWait(3500);
            QVERIFY(again.isEmpty());
            QVERIFY(errorShown());
        }
        QTRY_VERIFY_WITH_TIMEOUT(errorShown(), 15000);
        again.clear();
        clickRetry();
        QVERIFY(!again.isEmpty() || again.wait(5000));
    }

    // An HTTP error answer with a page of its own is shown as sent. After a 5xx
    // the server is asked in the background and the page is loaded anew once
    // it answers otherwise; a 4xx page is left as it is.
    void operatorsPageShownAsSent_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("checked");
        QTest::newRow("maintenance notice") << QByteArray("503 Service Unavailable") << true;
        QTest::newRow("portal's own 404 page") << QByteArray("404 Not Found") << false;
    }

    void operatorsPageShownAsSent()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, checked);
        bool up = false;
        const QByteArray notice =
            response(status, HtmlType + "Retry-After: 1\r\n", htmlPage("notice", QStringLiteral(u"维护中，预计 14:00 开服")));
        server.on("/notice", [&up, notice](QTcpSocket *socket, int) { CaseServer::sendAndClose(socket, up ? UpPage : notice); });
        server.requests.clear();

        open("/notice");
        QVERIFY(pageShows("notice"));
        QCOMPARE(evaluate(client->game->browser(), QStringLiteral("document.getElementById('notice').textContent")).toString(),
                 QStringLiteral(u"维护中，预计 14:00 开服"));
        QVERIFY(!errorShown());
        if (!checked) {
            QTest::qWait(3500);
            // Never loaded again nor checked; where the engine told no end of
            // the load, the server is asked once how it answered.
            QCOMPARE(server.count("/notice", true), 1);
            QVERIFY(server.count("/notice", false) <= 1);
            QVERIFY(!errorShown());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(server.count("/notice", false) >= 1, 10000);
        // The checks stay outside the page: it still shows the notice.
        QCOMPARE(server.count("/notice", true), 1);
        QVERIFY(pageShows("notice"));
        up = true;
        QVERIFY(waitForElement(client->game->browser(), QStringLiteral("up"), 15000));
        QCOMPARE(server.count("/notice", true), 2);
        QVERIFY(!errorShown());
    }

    // A server that asks for an hour is not asked again within the seconds the
    // back-off alone would wait.
    void retryAfterHoldsTheChecksBack()
    {
        server.answer("/later", response("503 Service Unavailable", HtmlType + "Retry-After: 3600\r\n",
                                         htmlPage("notice", QStringLiteral(u"维护中"))));
        server.requests.clear();
        open("/later");
        QVERIFY(pageShows("notice"));
        QTRY_VERIFY_WITH_TIMEOUT(server.count("/later", false) == 1, 10000);
        QTest::qWait(6000);
        QCOMPARE(server.count("/later", false), 1);
        QCOMPARE(server.count("/later", true), 1);
        QVERIFY(!errorShown());
    }

    // A load that stalls is stopped and shown as timed out, and the page is
    // asked for again.
    void stalledLoads_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("piece"); // dripped every 200 ms; empty: nothing after the head
        const QByteArray headers = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n";
        QTest::newRow("headers, then nothing") << headers << QByteArray();
        QTest::newRow("blank space dripping") << headers << QByteArray(" ");
        QTest::newRow("a title dripping, nothing to paint") << headers + "<html><head><title>" << QByteArray("x");
    }

    void stalledLoads()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, piece);
        server.on("/slow", [head, piece](QTcpSocket *socket, int before) {
            if (before > 0)
                CaseServer::sendAndClose(socket, UpPage);
            else if (piece.isEmpty())
                socket->write(head);
            else
                CaseServer::drip(socket, head, piece, 200);
        });
        server.requests.clear();
        open("/slow");
        QTRY_VERIFY_WITH_TIMEOUT(errorShown(), 15000);
        QCOMPARE(errorCause(), QStringLiteral(u"连接超时"));
        QTRY_VERIFY_WITH_TIMEOUT(server.count("/slow", true) >= 2, 10000);
        QVERIFY(pageShows("up"));
        QTRY_VERIFY(!errorShown());
    }

    // Coming for longer than both limits, a little at a time, and painted:
    // never taken for a stall.
    void aPageThatKeepsComingIsLeftAlone()
    {
        server.on("/coming", [](QTcpSocket *socket, int) {
            CaseServer::drip(socket, "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>", "<p>more</p>", 200);
            QTimer::singleShot(6000, socket, [socket] {
                CaseServer::sendAndClose(socket, "<p id=\"end\">end</p></body></html>");
            });
        });
        server.requests.clear();
        open("/coming");
        QVERIFY(waitForElement(client->game->browser(), QStringLiteral("end"), 20000));
        QVERIFY(!errorShown());
        QCOMPARE(server.requests.size(), 1);
    }

    // A portal server that takes the request and never answers: the launcher
    // stops waiting, shows its view and asks for the portal again.
    void aPortalThatNeverAnswers()
    {
        LauncherWindow *launcher = client->launcher;
        client->portal->findChild<PageGuard *>()->setStallLimits({2000, 4000});
        auto *view = launcher->findChild<QWidget *>(QStringLiteral("pageError"));
        const auto portalAsked = [this] {
            const QList<DemoServer::Request> &requests = client->server.requests();
            return std::count_if(requests.cbegin(), requests.cend(), [](const DemoServer::Request &r) {
                return r.target.contains("/url_redirect/");
            });
        };
        const qsizetype before = portalAsked();
        client->server.setResponseDelay(600000);
        QVERIFY(clickButton(client->game, "backButton"));
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), 15000);
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("cause"))->text(), QStringLiteral(u"连接超时"));
        QTRY_VERIFY_WITH_TIMEOUT(portalAsked() >= before + 2, 10000);
        client->server.setResponseDelay(0);
        // The load on its way still waits for its answer; one of the next ones comes.
        QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), 30000);
        QVERIFY(client->portalShown());
    }
};

LORVANE_E2E_MAIN(LoadFailuresTest)
#include "tst_loadfailures.moc"
