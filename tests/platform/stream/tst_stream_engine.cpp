// The stream engine against local servers that answer as stations do, over HTTP and HTTPS: sound into
// the buffer with titles at their positions, a file that plays once, a live stream asked for once more
// when it drops, what it leaves to libVLC, and every way a station fails, each with one error.

#include "platform/stream/stream-engine.h"
#include "tests/support/http-test-server.h"
#include "tests/support/radio-test-server.h"
#include "tests/support/test-certificate.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using platform::stream::StreamEngine;

namespace {

constexpr int kSilenceLimitMs = 1500;
constexpr int kWithinMs = 10000;
// How long the test waits after an outcome for a second one that must not come.
constexpr int kQuietAfterMs = 1000;

// `size` bytes of MP3-looking audio: a frame header, then a pattern.
QByteArray Audio(qsizetype size, char fill = 'a') {
    return QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(size - 4, fill);
}

// `audio` with a metadata block after every `interval` bytes: `titles` in turn, then empty blocks.
QByteArray WithTitles(const QByteArray &audio, qsizetype interval, const QList<QByteArray> &titles) {
    QByteArray stream;
    for (qsizetype at = 0, block = 0; at < audio.size(); at += interval, ++block) {
        stream += audio.mid(at, interval);
        if (at + interval > audio.size())
            break;
        const QByteArray text = block < titles.size() ? "StreamTitle='" + titles.at(block) + "';" : QByteArray();
        const qsizetype units = (text.size() + 15) / 16;
        stream += char(units) + text + QByteArray(units * 16 - text.size(), '\0');
    }
    return stream;
}

QByteArray IcyReply(const QByteArray &type, const QByteArray &body, qsizetype interval = 0) {
    QByteArray head = "ICY 200 OK\r\nicy-name: Test\r\nContent-Type: " + type + "\r\n";
    if (interval > 0)
        head += "icy-metaint: " + QByteArray::number(interval) + "\r\n";
    return head + "\r\n" + body;
}

// The engine's outcome for an address, in the order of its signals.
struct Outcome {
    QStringList signalsSeen;
    QString failure;
};

class Watcher : public QObject {
public:
    explicit Watcher(StreamEngine &engine) {
        connect(&engine, &StreamEngine::sound, this, [this] { outcome.signalsSeen.append("sound"); });
        connect(&engine, &StreamEngine::elsewhere, this, [this](bool playlist) {
            outcome.signalsSeen.append(playlist ? "playlist" : "elsewhere");
        });
        connect(&engine, &StreamEngine::failed, this, [this](const QString &reason) {
            outcome.signalsSeen.append("failed");
            outcome.failure = reason;
        });
    }
    Outcome outcome;
};

} // namespace

class StreamEngineTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_cache;

private slots:
    void initTestCase() { qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8()); }

    void failsOnce_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("keepOpen");
        QTest::addColumn<QString>("failure"); // a part of it
        QTest::newRow("web page") << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html>hi</html>")
                                  << false << "web page";
        QTest::newRow("garbage metadata")
            << IcyReply("audio/mpeg", Audio(16) + "\x02" + QByteArray(32, '\x01') + Audio(16), 16) << true
            << "not ICY metadata";
        QTest::newRow("icy-metaint 0") << "ICY 200 OK\r\nContent-Type: audio/mpeg\r\nicy-metaint: 0\r\n\r\n" + Audio(100)
                                       << true << "icy-metaint";
        QTest::newRow("icy-metaint past 1 MiB")
            << IcyReply("audio/mpeg", Audio(100), 2 << 20) << true << "icy-metaint";
        QTest::newRow("nothing at all") << QByteArray() << true << "sent nothing";
        QTest::newRow("a head and then nothing") << IcyReply("audio/mpeg", {}) << true << "sent no sound";
        QTest::newRow("missing") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n") << false << "404";
    }

    void failsOnce() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, keepOpen);
        QFETCH(QString, failure);
        RadioTestServer server(reply);
        server.setKeepOpen(keepOpen);
        StreamEngine engine;
        Watcher watcher(engine);
        engine.open(server.url(), kSilenceLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.outcome.signalsSeen.isEmpty(), kWithinMs);
        QTest::qWait(kQuietAfterMs);
        QCOMPARE(watcher.outcome.signalsSeen, QStringList{"failed"});
        QVERIFY2(watcher.outcome.failure.contains(failure, Qt::CaseInsensitive), qPrintable(watcher.outcome.failure));
        QVERIFY(engine.buffer() == nullptr);
    }

    void leavesToLibVlc_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("PLS") << QByteArray("HTTP/1.0 200 OK\r\n\r\n[playlist]\nFile1=http://127.0.0.1/a\n") << "playlist";
        QTest::newRow("HLS") << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: application/x-mpegurl\r\n\r\n"
                                           "#EXTM3U\n#EXT-X-TARGETDURATION:2\n")
                             << "elsewhere";
        QTest::newRow("video") << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: video/mp4\r\n\r\n....ftyp")
                               << "elsewhere";
    }

    void leavesToLibVlc() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        RadioTestServer server(reply);
        StreamEngine engine;
        Watcher watcher(engine);
        engine.open(server.url(), kSilenceLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.outcome.signalsSeen.isEmpty(), kWithinMs);
        QTest::qWait(kQuietAfterMs);
        QCOMPARE(watcher.outcome.signalsSeen, QStringList{outcome});
    }

    // Over HTTPS too: the audio without its blocks, each title at the byte its song starts (the first
    // one a connection names belongs to its first byte), in a file of the user's cache that goes with
    // the buffer.
    void titlesAtTheirPositionsOverHttps() {
        const QSslConfiguration tls = MakeTestServerTls();
        TrustInThisProcess(tls);
        HttpTestServer server(tls);
        const QByteArray audio = Audio(40000);
        server.route("/live", {200, WithTitles(audio, 10000, {"First", "", "Second"}), {}, false, {},
                               "icy-metaint: 10000\r\nContent-Type: audio/mpeg\r\n"});
        StreamEngine engine;
        Watcher watcher(engine);
        // The station is gone when asked again after the drop.
        connect(&engine, &StreamEngine::sound, &server, [&server] { server.route("/live", {404}); });
        engine.open(server.url("/live"), kSilenceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.outcome.signalsSeen, QStringList{"sound"}, kWithinMs);
        const auto buffer = engine.buffer();
        QTRY_VERIFY_WITH_TIMEOUT(buffer->finished(), kWithinMs);
        QCOMPARE(server.requests.size(), 2);
        QCOMPARE(buffer->newest(), qint64(audio.size()));
        QCOMPARE(buffer->titleAt(0), QStringLiteral("First"));
        QCOMPARE(buffer->titleAt(29999), QStringLiteral(""));
        QCOMPARE(buffer->titleAt(30000), QStringLiteral("Second"));
        // The first title was playing already when the connection began; the others begin their songs.
        QVERIFY(!buffer->titleMarkAt(0)->songStarts);
        QVERIFY(buffer->titleMarkAt(20000)->songStarts && buffer->titleMarkAt(30000)->songStarts);
        const QString file = buffer->filePath();
        QVERIFY2(file.startsWith(m_cache.path() + "/Tunelark/"), qPrintable(file));
        engine.stop();
        QVERIFY(buffer.use_count() == 1);
    }

    // The first title of a connection comes with its first metadata block, after the audio it belongs
    // to: until then the buffer keeps readers of titles from the bytes; a first block that names no
    // title lets them go on once audio follows it. Also after a reconnection.
    void titlesSettleWithTheFirstBlock_data() {
        QTest::addColumn<QList<QByteArray>>("titles");
        QTest::newRow("the first block names the song") << QList<QByteArray>{"First"};
        QTest::newRow("the first block names none") << QList<QByteArray>{};
    }
    void titlesSettleWithTheFirstBlock() {
        QFETCH(QList<QByteArray>, titles);
        constexpr qsizetype kInterval = 8000;
        RadioTestServer server(
            IcyReply("audio/mpeg", WithTitles(Audio(30000), kInterval, titles), kInterval));
        server.setPace(1000, 20);
        StreamEngine engine;
        Watcher watcher(engine);
        engine.open(server.url(), kSilenceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.outcome.signalsSeen, QStringList{"sound"}, kWithinMs);
        const auto buffer = engine.buffer();
        // Each connection begins where the one before ended: its first block is kInterval further on.
        for (qint64 connectionStart = 0; connectionStart < 60000; connectionStart += 30000) {
            while (buffer->newest() < connectionStart + 30000 && !buffer->finished()) {
                const qint64 settled = buffer->titlesSettled();
                const qint64 newest = buffer->newest();
                if (newest > connectionStart && newest < connectionStart + kInterval)
                    QCOMPARE(settled, connectionStart);
                if (newest > connectionStart + kInterval)
                    QCOMPARE(settled, newest);
                QTest::qWait(5);
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(buffer->finished(), kWithinMs);
        QCOMPARE(buffer->newest(), qint64(60000));
        QCOMPARE(buffer->titlesSettled(), qint64(60000));
        QCOMPARE(buffer->hasTitles(), !titles.isEmpty());
        if (!titles.isEmpty())
            QVERIFY(!buffer->titleMarkAt(30000)->songStarts);
    }

    void fileIsReadOnce() {
        HttpTestServer server;
        server.route("/clip.mp3", {200, Audio(30000)});
        StreamEngine engine;
        Watcher watcher(engine);
        engine.open(server.url("/clip.mp3"), kSilenceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.outcome.signalsSeen, QStringList{"sound"}, kWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(engine.buffer()->finished(), kWithinMs);
        QCOMPARE(engine.fileLength(), qint64(30000));
        QCOMPARE(engine.buffer()->newest(), qint64(30000));
        QTest::qWait(kQuietAfterMs);
        QCOMPARE(server.requests.size(), 1);
    }

    // A cache folder that cannot be made: one clear report, and the station plays on from memory.
    void unwritableCacheKeepsPlayingFromMemory() {
        QFile blocker(m_cache.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_CACHE_HOME", blocker.fileName().toUtf8());
        const auto restore = qScopeGuard([this] { qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8()); });
        RadioTestServer server(IcyReply("audio/mpeg", Audio(20000)));
        server.setKeepOpen(true);
        StreamEngine engine;
        Watcher watcher(engine);
        QSignalSpy unavailable(&engine, &StreamEngine::timeShiftUnavailable);
        engine.open(server.url(), kSilenceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.outcome.signalsSeen, QStringList{"sound"}, kWithinMs);
        QTRY_COMPARE_WITH_TIMEOUT(engine.buffer()->newest(), qint64(20000), kWithinMs);
        QCOMPARE(unavailable.size(), 1);
        QVERIFY2(unavailable.at(0).at(0).toString().contains("cannot be made"),
                 qPrintable(unavailable.at(0).at(0).toString()));
        QVERIFY(!engine.timeShiftOnDisk());
    }

    // A reconnection must bring the same kind of sound: another type ends the stream with one error.
    void reconnectionThatChangesTheTypeFails() {
        RadioTestServer server(IcyReply("audio/mpeg", Audio(20000)));
        StreamEngine engine;
        Watcher watcher(engine);
        connect(&engine, &StreamEngine::sound, &server,
                [&server] { server.setReply(IcyReply("audio/aacp", Audio(20000))); });
        engine.open(server.url(), kSilenceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.outcome.signalsSeen, (QStringList{"sound", "failed"}), kWithinMs);
        QVERIFY2(watcher.outcome.failure.contains("instead of"), qPrintable(watcher.outcome.failure));
    }
};

QTEST_GUILESS_MAIN(StreamEngineTest)
#include "tst_stream_engine.moc"
