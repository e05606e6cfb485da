// The news ticker in the main window against headline servers on 127.0.0.1 started here: one that
// answers and closes, one that answers in many small pieces, a closed port, a name that does not
// resolve, one that never answers, one that sends without end, HTTPS ones; the ticker's steps; the
// headline address on the settings panel.

#include "common/settings-store.h"
#include "player/net/CSocket.h"
#include "player/window/FrmFM.h"
#include "player/window/links.h"
#include "player/window/picture-box.h"
#include "tests/player/net/socket-peers.h"
#include "tests/support/http-test-server.h"
#include "tests/support/test-certificate.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

namespace {

// An HTTP/1.0 reply whose script sets three theSummaries entries, one with "&" and one with an
// escaped quote; parsed, it is expected to give exactly kPieces.
const QByteArray kPage = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<script>\n"
                         "theSummaries[0] = 'Rain & sun';theSummaries[1] = 'It\\'s windy';"
                         "theSummaries[2] = 'Calm night';</script>";
// The same three headlines as an RSS 2.0 feed, one written with the &amp; entity and one inside
// CDATA; the tests expect it to give the same kPieces as the script page.
const QByteArray kFeed =
    "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n"
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>News</title>"
    "<item><title>Rain &amp; sun</title></item><item><title><![CDATA[It's windy]]></title></item>"
    "<item><title>Calm night</title></item></channel></rss>\n";
// The pieces the ticker should hold: the first starts with "News Headline : ", each but the last
// ends with ". ", each after the first starts with a space, and "&" is doubled so the label draws
// a single "&".
const QStringList kPieces{"News Headline : Rain && sun. ", " It's windy. ", " Calm night"};
// The caption the tests wait for whenever a fetch fails, over HTTP or HTTPS.
const QString kNoServer = QStringLiteral("Failed to connect to the Indian News Server.");

// Accepts connections and counts them; sends nothing, or `chunk` again and again without end.
class HoldingServer : public QObject {
public:
    // Listens on a free loopback port; url() reports that port.
    explicit HoldingServer(QByteArray chunk = {}) : m_chunk(std::move(chunk)) {
        m_server.listen(QHostAddress::LocalHost);
        // One newConnection signal can stand for several queued sockets, so the loop takes them
        // until nextPendingConnection returns null.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                // The server never closes a socket itself, so this count only rises when the
                // player drops the connection, which is how the tests see it give up.
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++closedByPeer; });
                if (!m_chunk.isEmpty()) {
                    connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                        // Another chunk is queued only when less than one chunk is still waiting,
                        // so the output buffer stays small. With a 64 KiB chunk, 10 KiB pending
                        // leads to 74 KiB queued, while 70 KiB pending leads to nothing queued.
                        if (socket->bytesToWrite() < m_chunk.size())
                            socket->write(m_chunk);
                    });
                    // The first write starts the bytesWritten chain; without it the refill above
                    // would never run.
                    socket->write(m_chunk);
                }
            }
        });
    }
    // The same path as Url(port), on this server's port.
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/includes/tick.htm").arg(m_server.serverPort());
    }
    int connections = 0;
    int closedByPeer = 0;

private:
    QTcpServer m_server;
    QByteArray m_chunk;
};

} // namespace

// Each test builds a fresh folder and window through load(), and cleanup removes both along with
// the environment variables, so no test inherits another's address, time limit or settings.
class NewsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    // The Show setting and the TUNELARK_NEWS_URL variable are set before window.load and
    // Form_Load, so the window finds them as it starts.
    void load(const QString &url, bool newsOn = true) {
        env = std::make_unique<TestEnvironment>();
        if (newsOn)
            common::SaveSetting(common::kApplication, "News", "Show", "1");
        qputenv("TUNELARK_NEWS_URL", url.toUtf8());
        window.load(env->programFolder());
        window->Form_Load();
        env->boxes.clear(); // the built-in stations' notice: the test folder's station file is empty
    }
    // The path here is the one the request checks expect: "GET /includes/tick.htm HTTP/1.0".
    static QString Url(quint16 port) {
        return QStringLiteral("http://127.0.0.1:%1/includes/tick.htm").arg(port);
    }

private slots:
    // The window is reset before the environment that holds its program folder.
    void cleanup() {
        window.reset();
        env.reset();
        qunsetenv("TUNELARK_NEWS_URL");
        qunsetenv("TUNELARK_NEWS_TIMEOUT_MS");
    }

    // Rows differ in how the reply is cut: a pieceSize of 0 sends it whole, and 7, 5 or 3 split it
    // into small pieces. The 3-byte row cuts through multi-byte UTF-8 characters, and the
    // Windows-1252 row holds the same text in single bytes; both must decode to the same pieces.
    void fetchesAndShowsThePieces_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("pieceSize");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QString>("shown"); // the first piece as the label shows it
        QTest::newRow("answers and closes") << kPage << 0 << kPieces << "News Headline : Rain & sun. ";
        QTest::newRow("in many small pieces") << kPage << 7 << kPieces << "News Headline : Rain & sun. ";
        QTest::newRow("an RSS feed in small pieces")
            << kFeed << 5 << kPieces << "News Headline : Rain & sun. ";
        const QByteArray utf8 =
            "theSummaries[0] = 'Caf\xc3\xa9 \xe2\x80\x9cOpen\xe2\x80\x9d';theSummaries[1] = 'B';";
        const QStringList quoted{"News Headline : Café “Open”. ", " B"};
        QTest::newRow("UTF-8, cut inside its characters") << utf8 << 3 << quoted << quoted[0];
        QTest::newRow("Windows-1252")
            << QByteArray("theSummaries[0] = 'Caf\xe9 \x93Open\x94';theSummaries[1] = 'B';") << 0 << quoted
            << quoted[0];
    }
    // Checks the exact request line, the parsed pieces, the caption and the label, the 23 ms slide
    // timer, and that NewsData is emptied once it has been parsed.
    void fetchesAndShowsThePieces() {
        QFETCH(QByteArray, page);
        QFETCH(int, pieceSize);
        QFETCH(QStringList, pieces);
        QFETCH(QString, shown);
        ReplyServer server(page, ReplyServer::When::AfterRequest, pieceSize);
        load(Url(server.port()));
        // The settings panel is built so that ChkNews exists and shows the stored Show value.
        window->BuildSettingsPanel();
        QVERIFY(window->ChkNews->isChecked());
        QVERIFY(window->LblNews->isVisibleTo(window.get()));
        QVERIFY(!window->LblMessage->isVisibleTo(window.get()));
        // The fetch runs asynchronously, so the pieces are polled until they arrive.
        QTRY_COMPARE(window->NewsItems, pieces);
        QCOMPARE(server.request, QByteArray("GET /includes/tick.htm HTTP/1.0\n\n"));
        QCOMPARE(window->NewsCaption(), pieces[0]);
        QCOMPARE(window->LblNews->text(), shown); // "&&" shows as "&"
        QVERIFY(window->TmrNewsSlide->isActive());
        QCOMPARE(window->TmrNewsSlide->interval(), 23);
        QVERIFY(window->NewsData.isEmpty());
    }

    // A port with nothing listening, and a name under .invalid, which is reserved never to
    // resolve.
    void failedFetchShowsTheFailureText_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("closed port") << Url(FreePort());
        QTest::newRow("name that does not resolve")
            << QStringLiteral("http://headlines.invalid/includes/tick.htm");
    }
    // A failure must appear only in the ticker: no message box, and the slide timer keeps running.
    void failedFetchShowsTheFailureText() {
        QFETCH(QString, url);
        load(url);
        // The empty label wraps within a few ticks and says so; each wrap fetches again.
        QTRY_COMPARE(window->NewsCaption(), kNoServer);
        // A failed fetch may leave either no pieces or a single empty one; both are accepted.
        QVERIFY(window->NewsItems.isEmpty() || window->NewsItems == QStringList{""});
        QCOMPARE(env->boxes.size(), 0);
        QVERIFY(window->TmrNewsSlide->isActive());
    }

    // An https:// address goes through the HTTPS download: the same pieces, the same failure text.
    void headlinesOverHttps_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("answers") << "/feed" << kPieces;
        QTest::newRow("not found") << "/gone" << QStringList();
        QTest::newRow("never answers") << "/silent" << QStringList();
        QTest::newRow("a certificate nobody trusts") << "stranger" << QStringList();
    }
    // The 300 ms limit makes the silent route fail quickly. "stranger" is not a path: it selects a
    // second server whose configuration was never passed to TrustInThisProcess.
    void headlinesOverHttps() {
        QFETCH(QString, path);
        QFETCH(QStringList, pieces);
        qputenv("TUNELARK_NEWS_TIMEOUT_MS", "300");
        const QSslConfiguration tls = MakeTestServerTls();
        TrustInThisProcess(tls);
        HttpTestServer server(tls), stranger(MakeTestServerTls());
        // /feed serves only the body of kFeed; the +4 skips the "\r\n\r\n" that ends its header
        // lines.
        server.route("/feed", {200, kFeed.mid(kFeed.indexOf("\r\n\r\n") + 4)});
        server.route("/silent", {200, {}, {}, true});
        stranger.route("/feed", {200, kPage});
        load((path == "stranger" ? stranger.url("/feed") : server.url(path)).toString());
        if (pieces.isEmpty()) {
            QTRY_COMPARE(window->NewsCaption(), kNoServer);
        } else {
            QTRY_COMPARE(window->NewsItems, pieces);
            // The User-Agent header is checked only on a fetch that succeeded.
            QVERIFY(server.requestHeaders.first().contains("User-Agent: Tunelark/"));
        }
        QCOMPARE(env->boxes.size(), 0);
        // Each wrap fetches again, once the fetch before has finished or been given up.
        QTRY_VERIFY(window->m_headlineFetch == nullptr);
        // The stranger row is left out below because its fetches go to the other server, so this
        // count would not change.
        const qsizetype asked = server.requests.size();
        window->GetHeadlines();
        if (path != "stranger")
            QTRY_COMPARE(server.requests.size(), asked + 1);
    }

    // Typed text is trimmed before it is stored. An empty field stores an empty value. A refused
    // entry keeps the previous stored value, shows one message box and puts that value back in the
    // field.
    void headlineAddressOnTheSettingsPanel_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a feed over HTTPS") << " https://example.com/feed.xml "
                                           << "https://example.com/feed.xml" << false;
        QTest::newRow("a page over HTTP") << "http://example.com:8080/tick.htm"
                                          << "http://example.com:8080/tick.htm" << false;
        QTest::newRow("emptied, back to our own") << ""
                                                  << "" << false;
        QTest::newRow("another scheme") << "ftp://example.com/feed"
                                        << "http://old.example.com/" << true;
        QTest::newRow("no server") << "https://"
                                   << "http://old.example.com/" << true;
        QTest::newRow("not an address") << "headlines"
                                        << "http://old.example.com/" << true;
    }
    void headlineAddressOnTheSettingsPanel() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        // The news is off here, so the window makes no fetch while the panel is tested.
        load(QString(), false);
        window->BuildSettingsPanel();
        QCOMPARE(window->TxtNewsUrl->text(), QString::fromLatin1(player::links::kHeadlineUrl));
        // The old address is saved after the panel is built, so the field still shows the built-in
        // address while a refusal has a value to keep.
        common::SaveSetting(common::kApplication, "News", "URL", "http://old.example.com/");
        window->TxtNewsUrl->setText(typed);
        window->PicOK_Click();
        QCOMPARE(common::GetSetting(common::kApplication, "News", "URL"), stored);
        QCOMPARE(env->boxes.size(), refused ? 1 : 0);
        if (refused) {
            // The refusal message must begin with the typed text in quotes.
            QVERIFY2(
                env->boxes[0].text.startsWith('"' + typed + "\" is not an address the news can be read from"),
                qPrintable(env->boxes[0].text));
            QCOMPARE(window->TxtNewsUrl->text(), QStringLiteral("http://old.example.com/"));
        }
    }

    // A page that gives only one piece stops the ticker and shows the message label in its place.
    void onePieceSwitchesTheNewsOff() {
        ReplyServer server("theSummaries[0] = 'Alone';", ReplyServer::When::AfterRequest);
        load(Url(server.port()));
        QTRY_VERIFY(!window->TmrNewsSlide->isActive());
        QVERIFY(window->LblMessage->isVisibleTo(window.get()));
        QVERIFY(!window->LblNews->isVisibleTo(window.get()));
    }

    // A server that connects and never answers would otherwise keep the socket for good.
    void silentServerIsGivenUpAfterTheLimit() {
        // The server accepts but never sends, so a rise in closedByPeer can only mean the player
        // gave up. The second connection shows a new fetch can start afterwards.
        qputenv("TUNELARK_NEWS_TIMEOUT_MS", "300");
        HoldingServer server;
        load(server.url());
        QTRY_COMPARE(server.connections, 1);
        QTRY_COMPARE(server.closedByPeer, 1);
        window->GetHeadlines();
        QTRY_COMPARE(server.connections, 2);
    }

    // A good fetch comes first so there are pieces to keep. The address is then changed and the
    // slide timer stopped, so only the explicit GetHeadlines call reaches the endless server.
    void endlessServerIsGivenUpAtOneMebibyte() {
        ReplyServer good(kPage, ReplyServer::When::AfterRequest);
        load(Url(good.port()));
        QTRY_COMPARE(window->NewsItems, kPieces);
        HoldingServer endless(QByteArray(64 * 1024, 'x'));
        qputenv("TUNELARK_NEWS_URL", endless.url().toUtf8());
        window->TmrNewsSlide->stop();
        window->GetHeadlines();
        qsizetype largest = 0;
        QTimer sampler;
        // Sampling every 1 ms records the largest buffer seen. The bound allows one receive buffer
        // beyond the page limit before the fetch is dropped.
        connect(&sampler, &QTimer::timeout, this,
                [&] { largest = std::max(largest, window->NewsData.size()); });
        sampler.start(1);
        QTRY_COMPARE_WITH_TIMEOUT(endless.closedByPeer, 1, 10000);
        QVERIFY2(largest <= FrmFM::kLargestHeadlinePage + CSocket::ReceiveBufferLimit,
                 qPrintable(QString::number(largest)));
        QVERIFY(window->NewsData.isEmpty());
        QCOMPARE(window->NewsItems, kPieces); // the ticker goes on with the last good pieces
    }

    // Each tick moves the label 1 pixel left; a label pushed fully off the left edge brings in the
    // next piece.
    void tickerSteps() {
        ReplyServer server(kPage, ReplyServer::When::AfterRequest);
        load(Url(server.port()));
        QTRY_COMPARE(window->NewsItems, kPieces);
        window->TmrNewsSlide->stop();
        const int start = window->LblNews->x();
        window->TmrNewsSlide_Timer();
        QCOMPARE(window->LblNews->x(), start - 1);
        // Off the left edge: re-enters at the strip's right edge with the next piece.
        window->LblNews->move(-window->LblNews->width() + 1, window->LblNews->y());
        // With label width w, x = -w+1 becomes -w on this tick, which is fully off the strip, so
        // the label re-enters at x = PicNews width.
        window->TmrNewsSlide_Timer();
        QCOMPARE(window->LblNews->x(), window->PicNews->width());
        QCOMPARE(window->NewsIndex, 1);
        QCOMPARE(window->NewsCaption(), kPieces[1]);
        // The last piece starts the next cycle's fetch as it enters.
        server.request.clear();
        // Already at -w, so this tick brings in the last piece, resets the index to 0 and starts a
        // fetch.
        window->LblNews->move(-window->LblNews->width(), window->LblNews->y());
        window->TmrNewsSlide_Timer();
        QCOMPARE(window->NewsCaption(), kPieces[2]);
        QCOMPARE(window->NewsIndex, 0);
        QTRY_COMPARE(server.request, QByteArray("GET /includes/tick.htm HTTP/1.0\n\n"));
        // The new parse puts piece 0 on the label where it is.
        const int x = window->LblNews->x();
        QTRY_COMPARE(window->NewsCaption(), kPieces[0]);
        QCOMPARE(window->LblNews->x(), x);
        // An index past the last piece (a parse left fewer pieces) wraps and fetches too.
        server.request.clear();
        // Only three pieces exist, so 5 is past the end.
        window->NewsIndex = 5;
        window->LblNews->move(-window->LblNews->width(), window->LblNews->y());
        window->TmrNewsSlide_Timer();
        QCOMPARE(window->NewsIndex, 0);
        QTRY_COMPARE(server.request, QByteArray("GET /includes/tick.htm HTTP/1.0\n\n"));
    }

    // More pieces than a 16-bit index counts: the ticker still reaches the last one and fetches again.
    void tickerRunsThroughAPageOfManyPieces() {
        QByteArray page = "HTTP/1.0 200 OK\r\n\r\n";
        // 32,770 pieces is more than a signed 16-bit index can count, which tops out at 32,767.
        constexpr int kCount = 32'770;
        for (int i = 0; i < kCount; ++i)
            page += QStringLiteral("theSummaries[%1] = 'H%1';").arg(i).toLatin1();
        // The page is kept under the size limit so that limit plays no part here.
        QVERIFY(page.size() <= FrmFM::kLargestHeadlinePage);
        ReplyServer server(page, ReplyServer::When::AfterRequest);
        load(Url(server.port()));
        QTRY_COMPARE(window->NewsItems.size(), kCount);
        window->TmrNewsSlide->stop();
        server.request.clear();
        // Each tick advances one piece, so from 32,765 the four ticks show pieces 32,766 to
        // 32,769, the last without ". ". The index then wraps to 0 and a request goes out.
        window->NewsIndex = 32'765;
        for (int piece = 32'766; piece < kCount; ++piece) {
            window->LblNews->move(-window->LblNews->width(), window->LblNews->y());
            window->TmrNewsSlide_Timer();
            QCOMPARE(window->NewsCaption(),
                     QStringLiteral(" H%1").arg(piece) + (piece < kCount - 1 ? ". " : ""));
        }
        QCOMPARE(window->NewsIndex, 0);
        QTRY_COMPARE(server.request, QByteArray("GET /includes/tick.htm HTTP/1.0\n\n"));
    }

    // With the news off from the start, the window makes no connection at all, even after 200 ms.
    void newsOffAtFirstRun() {
        HoldingServer server;
        load(server.url(), false);
        window->BuildSettingsPanel();
        QVERIFY(!window->ChkNews->isChecked());
        QVERIFY(window->LblMessage->isVisibleTo(window.get()));
        QVERIFY(!window->LblNews->isVisibleTo(window.get()));
        QVERIFY(!window->TmrNewsSlide->isActive());
        QTest::qWait(200);
        QCOMPARE(server.connections, 0);
        // ShowHeadlines does nothing while the box is unticked.
        window->ShowHeadlines();
        QVERIFY(!window->LblNews->isVisibleTo(window.get()));
    }

    // Saving the settings with the news ticked shows the ticker and fetches the headlines at once, on
    // a socket of its own, before the window is reloaded.
    void savingWithTheNewsTickedFetchesAtOnce() {
        HoldingServer server;
        load(server.url(), false);
        window->LblShowNews_Click();
        // The socket pointer is kept to show that saving creates a new one.
        const CSocket *before = window->Winsock1;
        window->PicOK_Click();
        QCOMPARE(common::GetSetting(common::kApplication, "News", "Show"), QStringLiteral("1"));
        QVERIFY(window->LblNews->isVisibleTo(window.get()));
        QVERIFY(window->TmrNewsSlide->isActive());
        QVERIFY(window->Winsock1 != before);
        QTRY_COMPARE(server.connections, 1);
    }

    // Clicking the label only toggles the box; the ticker stays hidden and stopped until the
    // settings are saved.
    void showNewsLabelTogglesTheBoxOnly() {
        HoldingServer server;
        load(server.url(), false);
        window->BuildSettingsPanel();
        QCOMPARE(window->LblShowNews->text(), QStringLiteral("Show Indian News Headlines"));
        window->LblShowNews_Click();
        QVERIFY(window->ChkNews->isChecked());
        QVERIFY(!window->LblNews->isVisibleTo(window.get()));
        QVERIFY(!window->TmrNewsSlide->isActive());
        window->LblShowNews_Click();
        QVERIFY(!window->ChkNews->isChecked());
    }
};

// QTEST_MAIN supplies main, which creates the application and runs NewsTest.
QTEST_MAIN(NewsTest)
#include "tst_news.moc"
