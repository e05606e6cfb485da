// The media player playing stations through the stream engine, heard on the PulseAudio null sink:
// a song's title shows when its first byte is heard (not when its metadata block arrives), over HTTP
// and HTTPS and without icy-name; the station is one listener of the Icecast server, also when a
// playlist names it; a pause holds the sound while the station goes on and resumes where it was, also
// for Ogg stations; a clip plays once and ends; the buffer's file goes with the player, and one a dead
// run left behind goes at the next start; Ogg comments still name the song; a station that fails
// does so once.

#include "platform/media/media-player-control.h"
#include "tests/platform/media/media-fixtures.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/http-test-server.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/radio-test-server.h"
#include "tests/support/test-certificate.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using platform::media::MediaPlayerControl;

namespace {

constexpr int kPlayWithinMs = 15000;
constexpr int kSoundWithinMs = 5000;
// A 128 kbit/s stream: one metadata block a second.
constexpr qsizetype kByteRate = 16000;
constexpr qsizetype kMetaInterval = kByteRate;
// A title may show this long before or after its song is heard.
constexpr qint64 kTitleLagMs = 1000;

const QString kToneTitle = QStringLiteral("Tunelark - The Tone");
const QString kSilenceTitle = QStringLiteral("Tunelark - After The Tone");

// An ICY stream body: `toneSeconds` of a 440 Hz tone, then silence, `seconds` in all, as a 128 kbit/s
// MP3 with a metadata block every second: the tone's title in the first, the silence's in the one
// right where the silence starts, empty blocks between.
QByteArray ToneThenSilence(const QTemporaryDir &dir, int toneSeconds, int seconds) {
    const QString file = dir.filePath(QStringLiteral("tone-%1-%2.mp3").arg(toneSeconds).arg(seconds));
    if (!MakeMedia({"-f", "lavfi", "-i",
                    QStringLiteral("aevalsrc=if(lt(t\\,%1)\\,0.5*sin(2*PI*440*t)\\,0):s=44100:d=%2")
                        .arg(toneSeconds)
                        .arg(seconds),
                    "-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-id3v2_version", "0", "-f", "mp3"},
                   file))
        qFatal("ffmpeg could not make the test stream");
    QFile mp3(file);
    mp3.open(QIODevice::ReadOnly);
    const QByteArray audio = mp3.readAll();
    QByteArray stream;
    for (qsizetype at = 0, block = 0; at + kMetaInterval <= audio.size(); at += kMetaInterval, ++block) {
        stream += audio.mid(at, kMetaInterval);
        QByteArray text;
        if (block == 0)
            text = "StreamTitle='" + kToneTitle.toUtf8() + "';";
        else if (block == toneSeconds - 1)
            text = "StreamTitle='" + kSilenceTitle.toUtf8() + "';";
        const qsizetype units = (text.size() + 15) / 16;
        stream += char(units) + text + QByteArray(units * 16 - text.size(), '\0');
    }
    return stream;
}

const QByteArray kIcyHeaders = "Content-Type: audio/mpeg\r\nicy-metaint: " + QByteArray::number(kMetaInterval) + "\r\n";

} // namespace

class StreamEnginePlaybackTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QTemporaryDir m_cache;
    std::unique_ptr<SinkRecorder> m_sink;
    std::unique_ptr<MediaPlayerControl> m_control;
    QString m_staleFile;

    bool playAndHear(const QString &url) { return PlayAndHear(*m_control, *m_sink, url); }

    // While the tone plays: how long after the sink hears it stop the silence's title shows (negative:
    // before). Fails the test when either does not come.
    qint64 titleLagAfterTheTone() {
        QElapsedTimer clock;
        clock.start();
        qint64 titledAt = -1;
        QObject watch;
        connect(m_control.get(), &MediaPlayerControl::NowPlayingChange, &watch, [&] {
            if (m_control->NowPlaying() == kSilenceTitle && titledAt < 0)
                titledAt = clock.elapsed();
        });
        m_sink->clear();
        if (!m_sink->waitForSilence(30000))
            qFatal("the tone never stopped");
        const qint64 silentAt = clock.elapsed();
        if (!QTest::qWaitFor([&] { return titledAt >= 0; }, 10000))
            qFatal("the silence's title never came");
        return titledAt - silentAt;
    }

private slots:
    void initTestCase() {
        const QString missing = MissingServices(true);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        m_sink = std::make_unique<SinkRecorder>();
        QVERIFY2(m_sink->error().isEmpty(), qPrintable(m_sink->error()));
        qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
        // Left by a run that died: no process holds it.
        QVERIFY(QDir().mkpath(m_cache.filePath("Tunelark")));
        m_staleFile = m_cache.filePath("Tunelark/time-shift-1-0.buffer");
        QFile stale(m_staleFile);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(1000, 's'));
    }

    void init() {
        m_control = std::make_unique<MediaPlayerControl>();
        m_control->setUiMode("mini");
    }

    void cleanup() { m_control.reset(); }

    // First, while no buffer has been made in this run.
    void bufferFileGoesWithThePlayerAndAStaleOneAtStart() {
        QVERIFY(QFile::exists(m_staleFile));
        QVERIFY(playAndHear(IcecastUrl()));
        QVERIFY2(!QFile::exists(m_staleFile), "the file a dead run left is still there");
        const QString file = m_control->player().timeShiftFile();
        QVERIFY2(file.startsWith(m_cache.filePath("Tunelark/")), qPrintable(file));
        QVERIFY(QFile::exists(file));
        m_control.reset();
        QVERIFY2(!QFile::exists(file), "the buffer's file outlived the player");
    }

    void oneListenerAndTitlesWithoutStationName() {
        IcecastSource nameless("/nameless.mp3", QString());
        const QString error = nameless.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(playAndHear(nameless.url()));
        QCOMPARE(IcecastListenerCount("/nameless.mp3"), 1);
        QVERIFY(SetIcecastTitle("Nameless Station - Its Song", "/nameless.mp3").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(m_control->NowPlaying(), QStringLiteral("Nameless Station - Its Song"), 20000);
        QCOMPARE(IcecastListenerCount("/nameless.mp3"), 1);
    }

    // libVLC reads the playlist; the first station it names that sends sound is played by the
    // engine, the one listener: a mirror that is gone and one that answers with a web page come first.
    void playlistEntryPlaysThroughTheEngine() {
        HttpTestServer server;
        server.route("/page", {200, "<html>not here</html>", {}, false, {}, "Content-Type: text/html\r\n"});
        server.route("/station.pls", {200, "[playlist]\nNumberOfEntries=3\nFile1=" + server.url("/gone").toString().toUtf8() +
                                               "\nFile2=" + server.url("/page").toString().toUtf8() +
                                               "\nFile3=" + IcecastUrl().toUtf8() + "\n"});
        QVERIFY(playAndHear(server.url("/station.pls").toString()));
        QVERIFY(!m_control->player().timeShiftFile().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(IcecastListenerCount(), 1, 5000);
    }

    // The whole stream reaches the player at once, every title block with it, seconds before the
    // songs are heard.
    void titleShowsWhenHeard_data() {
        QTest::addColumn<bool>("https");
        QTest::newRow("HTTP") << false;
        QTest::newRow("HTTPS") << true;
    }

    void titleShowsWhenHeard() {
        QFETCH(bool, https);
        const QByteArray stream = ToneThenSilence(m_dir, 3, 12);
        RadioTestServer radio("ICY 200 OK\r\n" + kIcyHeaders + "\r\n" + stream);
        radio.setKeepOpen(true);
        const QSslConfiguration tls = MakeTestServerTls();
        TrustInThisProcess(tls);
        HttpTestServer secure(tls);
        secure.route("/radio", {200, stream, {}, false, {}, kIcyHeaders});
        QVERIFY(playAndHear(https ? secure.url("/radio").toString() : radio.url().toString()));
        QTRY_COMPARE_WITH_TIMEOUT(m_control->NowPlaying(), kToneTitle, kTitleLagMs);
        const qint64 lag = titleLagAfterTheTone();
        qInfo("the title came %lld ms after its song was heard", lag);
        QVERIFY2(std::abs(lag) <= kTitleLagMs, qPrintable(QStringLiteral("the title came %1 ms after the song").arg(lag)));
    }

    // The station goes on in real time while the listener pauses for 10 s: the sound resumes where it
    // was (the tone, not the silence the station has come to), and the title the station changed
    // meanwhile shows only when heard. Then back to live.
    void pauseHoldsTheSoundAndTheTitle() {
        RadioTestServer radio("ICY 200 OK\r\n" + kIcyHeaders + "\r\n" + ToneThenSilence(m_dir, 4, 40));
        radio.setPace(kByteRate / 10, 100);
        radio.setKeepOpen(true);
        QVERIFY(playAndHear(radio.url().toString()));
        platform::media::MediaPlayer &player = m_control->player();
        QVERIFY(player.canTimeShift());
        m_control->controls().pause();
        QCOMPARE(m_control->playState(), int(MediaPlayerControl::Paused));
        QVERIFY2(m_sink->staysSilent(1000), "sound goes on during the pause");
        QStringList titles;
        QObject watch;
        connect(m_control.get(), &MediaPlayerControl::NowPlayingChange, &watch,
                [&] { titles.append(m_control->NowPlaying()); });
        QTest::qWait(9000);
        QVERIFY2(!titles.contains(kSilenceTitle), "the title changed before its song was heard");
        QCOMPARE(m_control->NowPlaying(), kToneTitle);
        QVERIFY2(player.timeShiftBehindMs() >= 8000, qPrintable(QString::number(player.timeShiftBehindMs())));

        m_sink->clear();
        m_control->controls().play();
        QTRY_COMPARE_WITH_TIMEOUT(m_control->playState(), int(MediaPlayerControl::Playing), kPlayWithinMs);
        QVERIFY2(m_sink->waitForSound(kSoundWithinMs), "the tone did not go on after the pause");
        const qint64 lag = titleLagAfterTheTone();
        qInfo("the title came %lld ms after its song was heard", lag);
        QVERIFY2(std::abs(lag) <= kTitleLagMs, qPrintable(QStringLiteral("the title came %1 ms after the song").arg(lag)));

        player.goLive();
        QTRY_COMPARE_WITH_TIMEOUT(m_control->playState(), int(MediaPlayerControl::Playing), kPlayWithinMs);
        QVERIFY2(player.timeShiftBehindMs() < 3000, qPrintable(QString::number(player.timeShiftBehindMs())));
        QCOMPARE(m_control->NowPlaying(), kSilenceTitle);
    }

    void clipPlaysOnceAndEnds() {
        QVERIFY(MakeMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a", "libmp3lame"},
                          m_dir.filePath("clip.mp3")));
        HttpTestServer server;
        ServeFolder(server, "/files", m_dir.path());
        QVERIFY(playAndHear(server.url("/files/clip.mp3").toString()));
        QVERIFY(!m_control->player().timeShiftFile().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(m_control->playState(), int(MediaPlayerControl::MediaEnded), 10000);
        QVERIFY(m_control->player().endedLength() > 0);
        QVERIFY(m_sink->staysSilent(1000));
        QCOMPARE(server.requests.count("/files/clip.mp3"), 1);
    }

    // Ogg streams name their songs in comments inside the sound, which libVLC reads from the buffer.
    void oggCommentsNameTheSong_data() {
        QTest::addColumn<QString>("codec");
        QTest::newRow("Opus") << "libopus";
        QTest::newRow("Vorbis") << "libvorbis";
    }

    void oggCommentsNameTheSong() {
        QFETCH(QString, codec);
        const QString name = codec + QStringLiteral(".ogg");
        QVERIFY(MakeMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-c:a", codec, "-metadata",
                           "artist=Ogg Band", "-metadata", "title=Ogg Song", "-f", "ogg"},
                          m_dir.filePath(name)));
        HttpTestServer server;
        ServeFolder(server, "/files", m_dir.path());
        // Served, through the engine's buffer, as from a file libVLC opens itself.
        for (const QString &address : {server.url("/files/" + name).toString(), m_dir.filePath(name)}) {
            QVERIFY(playAndHear(address));
            QTRY_COMPARE_WITH_TIMEOUT(m_control->NowPlaying(), QStringLiteral("Ogg Band - Ogg Song"), 3000);
        }
    }

    // An Ogg station's sound cannot be decoded from the middle without the headers its stream began
    // with: after a pause, and back from live, it still sounds (the tone goes on, then the silence).
    void oggStationPausesAndGoesBack_data() { oggCommentsNameTheSong_data(); }

    void oggStationPausesAndGoesBack() {
        QFETCH(QString, codec);
        const QString file = m_dir.filePath(codec + QStringLiteral("-live.ogg"));
        QVERIFY(MakeMedia({"-f", "lavfi", "-i", "aevalsrc=if(lt(t\\,12)\\,0.5*sin(2*PI*440*t)\\,0):s=48000:d=40",
                           "-c:a", codec, "-b:a", "64k", "-vbr", "off", "-page_duration", "200000", "-f", "ogg"},
                          file));
        QFile ogg(file);
        QVERIFY(ogg.open(QIODevice::ReadOnly));
        const QByteArray stream = ogg.readAll();
        RadioTestServer radio("HTTP/1.0 200 OK\r\nContent-Type: application/ogg\r\nicy-name: Ogg Live\r\n\r\n" +
                              stream);
        radio.setPace(stream.size() / 400, 100);
        radio.setKeepOpen(true);
        QVERIFY(playAndHear(radio.url().toString()));
        platform::media::MediaPlayer &player = m_control->player();
        QTest::qWait(2000);
        QVERIFY(player.canTimeShift());
        m_control->controls().pause();
        QVERIFY2(m_sink->staysSilent(1000), "sound goes on during the pause");
        QTest::qWait(2000);
        m_sink->clear();
        m_control->controls().play();
        QTRY_COMPARE_WITH_TIMEOUT(m_control->playState(), int(MediaPlayerControl::Playing), kPlayWithinMs);
        QVERIFY2(m_sink->waitForSound(kSoundWithinMs), "the tone did not go on after the pause");
        QVERIFY2(player.timeShiftBehindMs() >= 2000, qPrintable(QString::number(player.timeShiftBehindMs())));

        player.seekBehindLive(6000);
        QTRY_COMPARE_WITH_TIMEOUT(m_control->playState(), int(MediaPlayerControl::Playing), kPlayWithinMs);
        m_sink->clear();
        QVERIFY2(m_sink->waitForSound(kSoundWithinMs), "no sound 6 s behind live");
        QVERIFY2(std::abs(player.timeShiftBehindMs() - 6000) < 2500, qPrintable(QString::number(player.timeShiftBehindMs())));
        QCOMPARE(m_control->Error().errorCount(), 0);
    }

    void failsOnce_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("a web page") << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html>hi</html>");
        QTest::newRow("garbage metadata") << "ICY 200 OK\r\n" + kIcyHeaders + "\r\n" + QByteArray(16000, '\xFF') +
                                                 "\x03" + QByteArray(48, '\x07') + QByteArray(16000, '\xFF');
        QTest::newRow("nothing") << QByteArray();
    }

    void failsOnce() {
        QFETCH(QByteArray, reply);
        RadioTestServer radio(reply);
        radio.setKeepOpen(true);
        m_control->setOpenTimeLimit(2000);
        FailureCounter counter(*m_control);
        m_control->setURL(radio.url().toString());
        QTRY_COMPARE_WITH_TIMEOUT(counter.failures, 1, 10000);
        QTest::qWait(1500);
        QCOMPARE(counter.failures, 1);
        QVERIFY(!counter.sawPlaying);
        QCOMPARE(m_control->playState(), int(MediaPlayerControl::Ready));
    }
};

QTEST_MAIN(StreamEnginePlaybackTest)
#include "tst_stream_engine_playback.moc"
