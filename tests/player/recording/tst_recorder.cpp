// ModRecorder against the real "waveaudio" device: a tone played into the test PulseAudio daemon's
// null sink is recorded for a few seconds into the temporary WAVE file, whose header is corrected,
// then converted through the real encoder library and judged by ffprobe and ffmpeg.

#include "player/recording/ModRecorder.h"
#include "player/recording/WAVToMP3.h"
#include "player/recording/encoder-library.h"
#include "player/recording/record-settings.h"
#include "tests/platform/sink-recorder.h"
#include "tests/platform/tone-player.h"
#include "tests/player/recording/media-probe.h"
#include "tests/player/recording/wave-fixture.h"
#include "tests/support/test-environment.h"

#include <QTimer>
#include <QtTest>

// Each test starts from a fresh TestEnvironment and fixed ModRecorder settings from init, so no
// recording, limit or hook carries over from one test to the next.
class RecorderTest : public QObject {
    Q_OBJECT
private:
    // Recreated in init and reset in cleanup; it gives each test its own program folder and
    // collects the message boxes the code under test shows.
    std::unique_ptr<TestEnvironment> env;
    // The size estimate last shown.
    QString status;

    // Records for `milliseconds` at `rate`, as the Record action does, and stops as Stop Recording does.
    QStringList record(const QString &rate, int milliseconds) {
        // Every 50 ms the sampler copies the latest status, so the list shows how the estimate
        // changed over the recording.
        QStringList shown;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] { shown << status; });
        sampler.start(50);
        // Timers only fire while StartRecording keeps events flowing; clearing IsRecording is what
        // lets it return, and StopRecording then finishes the file.
        QTimer::singleShot(milliseconds, this, [] { ModRecorder::IsRecording = false; });
        ModRecorder::StartRecording("2", "16", rate);
        ModRecorder::StopRecording();
        return shown;
    }

private slots:
    void init() {
        env = std::make_unique<TestEnvironment>();
        // The cache goes under the test's own config home, so nothing is written outside the
        // temporary environment.
        qputenv("XDG_CACHE_HOME", (env->configHome() + "/cache").toLocal8Bit());
        status.clear();
        // The hook captures this test object; cleanup clears it before env and the object can go
        // away.
        ModRecorder::ShowStatus = [this](const QString &text) { status = text; };
        ModRecorder::RecordingFolder = env->programFolder();
        // A fixed name makes TemporaryWavePath land on the "Recorded_071226184931.tmp" file the
        // tests write and read.
        ModRecorder::RecordFileName = "Recorded_071226184931";
        ModRecorder::StoppedByItself = nullptr;
    }
    void cleanup() {
        // The limit set by stopsByItselfBeforeTheWaveLimit must not reach later tests.
        qunsetenv("TUNELARK_WAVE_LIMIT_BYTES");
        ModRecorder::ShowStatus = nullptr;
        env.reset();
    }

    void statusText_data() {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<int>("settingId");
        QTest::addColumn<QString>("shown");
        // 44100 Hz stereo 16-bit is 176400 B/s, and 160 kbit/s is 20000 B/s, so 10485760 B becomes
        // about 1188820 B, or 1.13 MiB; shown to two significant figures as 1.10.
        QTest::newRow("10 MiB at 44100") << 10.0 * 1048576 << 6 << "1.10";
        QTest::newRow("nothing yet") << 0.0 << 7 << "0.00";
        // 11025 and 12000 Hz are encoded at 64 kbit/s, not 160.
        QTest::newRow("100 MiB at 11025") << 100.0 * 1048576 << 0 << "18.00";
        QTest::newRow("100 MiB at 12000") << 100.0 * 1048576 << 1 << "17.00";
        QTest::newRow("100 MiB at 16000") << 100.0 * 1048576 << 2 << "31.00";
        QTest::newRow("1 MiB at 48000") << 1048576.0 << 7 << "0.10";
        QTest::newRow("unknown rate index") << 1048576.0 << 9 << "0.00";
        // Index 3 works out as 22050 Hz: 10000 MiB × 20000 / 88200 ≈ 2267.6, which two significant
        // figures turn into 2300.
        QTest::newRow("over a thousand") << 10000.0 * 1048576 << 3 << "2300.00";
    }
    void statusText() {
        QFETCH(double, bytes);
        QFETCH(int, settingId);
        QFETCH(QString, shown);
        QCOMPARE(ModRecorder::RecordingStatusText(bytes, settingId),
                 "Recording..... [File Size : " + shown + " MB]");
    }

    // Only an existing path comes back, trimmed of surrounding blanks and otherwise unchanged,
    // including the blank inside it. A name in the wrong case, a missing file or blank input all
    // give an empty string.
    void shortPath() {
        const QString folder = env->programFolder(); // holds a blank
        QCOMPARE(ModRecorder::GetShortPath(folder), folder);
        QCOMPARE(ModRecorder::GetShortPath("  " + folder + "  "), folder);
        QCOMPARE(ModRecorder::GetShortPath(folder + "/Player.dll"), folder + "/Player.dll");
        QCOMPARE(ModRecorder::GetShortPath(folder + "/player.DLL"), QString()); // names keep their case
        QCOMPARE(ModRecorder::GetShortPath(folder + "/missing"), QString());
        QCOMPARE(ModRecorder::GetShortPath("   "), QString());
    }

    // A failed save leaves no file to correct; only a WAVE file is touched.
    void fixWaveHeaderTouchesOnlyWaveFiles() {
        // 44100 × 2 channels × 2 bytes; FixWaveHeader writes this value, not the file's own rate,
        // into bytes 28–31.
        ModRecorder::RecordBytesPerSec = 176400;
        const QString wave = ModRecorder::TemporaryWavePath();
        ModRecorder::FixWaveHeader();
        // With nothing saved, no file is created.
        QVERIFY(!QFile::exists(wave));
        const QByteArray text(64, 'x');
        env->writeFile("Recorded_071226184931.tmp", text);
        ModRecorder::FixWaveHeader();
        // Sixty-four bytes that are not a WAVE header stay byte for byte.
        QCOMPARE(wavefixture::ReadFile(wave), text);
        env->writeFile("Recorded_071226184931.tmp", wavefixture::SineWave(48000, 100));
        ModRecorder::FixWaveHeader();
        // 176400 is 0x2B110, written little-endian over the 48000 Hz fixture's own value.
        QCOMPARE(wavefixture::ReadFile(wave).mid(28, 4), QByteArray::fromHex("10b10200"));
    }

    void recordsTheSoundCard_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QByteArray>("bytesPerSec"); // bytes 28–30 of the saved header
        // 44100 × 4 = 0x02B110 and 48000 × 4 = 0x02EE00, little-endian.
        QTest::newRow("44100") << "44100" << QByteArray::fromHex("10b102");
        QTest::newRow("48000") << "48000" << QByteArray::fromHex("00ee02");
    }
    void recordsTheSoundCard() {
        QFETCH(QString, rate);
        QFETCH(QByteArray, bytesPerSec);
        TUNELARK_REQUIRE_SOUND_SERVER();
        TonePlayer tone;
        QVERIFY2(tone.error().isEmpty(), qPrintable(tone.error()));
        // The same setting indices statusText uses for these two rates, so the estimate is worked
        // out at the recorded rate.
        player::RecordSettingID = rate == "44100" ? 6 : 7;
        const QStringList shown = record(rate, 2500);
        QCOMPARE(env->boxes.size(), 0);
        QVERIFY(!shown.isEmpty());
        const QRegularExpression status(R"(^Recording\.\.\.\.\. \[File Size : \d+\.\d\d MB\]$)");
        for (const QString &text : shown)
            QVERIFY2(status.match(text).hasMatch(), qPrintable(text));
        QVERIFY(shown.last() != shown.first()); // the estimate grows while recording

        const QByteArray wave = wavefixture::ReadFile(ModRecorder::TemporaryWavePath());
        QCOMPARE(wave.mid(28, 3), bytesPerSec);
        // Bytes 22–23 hold the channel count, 2.
        QCOMPARE(wave.mid(22, 2), QByteArray::fromHex("0200"));
        // A 44-byte header, then 4 bytes per stereo 16-bit frame. The 2–4 s bounds leave slack
        // around the 2.5 s timer.
        const qint64 frames = (wave.size() - 44) / 4;
        const double waveSeconds = double(frames) / rate.toInt();
        QVERIFY2(waveSeconds > 2 && waveSeconds < 4, qPrintable(QString::number(waveSeconds)));

        // The program folder's Tunelark.dll is replaced by a copy of the real encoder library:
        // copied under another name first, the old file removed, then renamed in.
        QVERIFY(QFile::copy(TUNELARK_ENCODER_LIBRARY, env->path("Tunelark.dll.real")));
        env->removeFile("Tunelark.dll");
        QVERIFY(QFile::rename(env->path("Tunelark.dll.real"), env->path("Tunelark.dll")));
        const QString mp3 = env->path("Recorded_071226184931.mp3");
        WAVToMP3 converter(recording::EncoderLibraryPath(env->programFolder()), {});
        QCOMPARE(converter.CreateWAVtoMP3(ModRecorder::TemporaryWavePath(), mp3, true), QString());
        const auto facts = mediaprobe::Probe(mp3);
        QVERIFY2(facts, "ffprobe (package ffmpeg) is needed and must read the file");
        QCOMPARE(facts->sampleRate, rate.toInt());
        QCOMPARE(facts->bitRate, 160000);
        QVERIFY2(qAbs(facts->duration - facts->startTime - waveSeconds) < 0.1,
                 qPrintable(QStringLiteral("%1 - %2 s against %3 s")
                                .arg(facts->duration)
                                .arg(facts->startTime)
                                .arg(waveSeconds)));
        const auto decoded = mediaprobe::DecodeLeft(mp3);
        QVERIFY(decoded);
        // The first and last moments may hold the sink's silence; the middle second is the tone.
        const QList<qint16> middle = decoded->mid(rate.toInt() / 2, rate.toInt());
        const double frequency = mediaprobe::ToneFrequency(middle, rate.toInt());
        QVERIFY2(qAbs(frequency - 1000) < 10, qPrintable(QString::number(frequency)));
    }

    void refusedSettingShowsOneBoxAndRecordsOn() {
        TUNELARK_REQUIRE_SOUND_SERVER();
        TonePlayer tone; // an idle sink may deliver nothing in half a second, and nothing makes no file
        QVERIFY2(tone.error().isEmpty(), qPrintable(tone.error()));
        // The device refuses 500000 samples/sec. Exactly one box appears, and recording still goes
        // on; bytes 24–27 of the header hold the rate actually used.
        record("500000", 500);
        QCOMPARE(env->boxes.size(), 1);
        QCOMPARE(env->boxes[0].title, QStringLiteral("Error (samples/sec)"));
        QCOMPARE(env->boxes[0].buttons, ui::Buttons::OkOnly);
        QVERIFY(!env->boxes[0].text.isEmpty());
        // It recorded, at the rate the device kept.
        QCOMPARE(wavefixture::ReadFile(ModRecorder::TemporaryWavePath()).mid(24, 4),
                 wavefixture::Le32(11025));
    }

    void stopsByItselfBeforeTheWaveLimit() {
        TUNELARK_REQUIRE_SOUND_SERVER();
        qputenv("TUNELARK_WAVE_LIMIT_BYTES", "96000"); // a quarter second at 48000 Hz
        QString reason;
        // Clearing IsRecording here lets record return long before its 10 s timer.
        ModRecorder::StoppedByItself = [&](const QString &why) {
            reason = why;
            ModRecorder::IsRecording = false;
        };
        record("48000", 10000);
        QVERIFY2(reason.contains("4 GB"), qPrintable(reason));
        // The data stops exactly at the limit: a 44-byte header plus 96000 bytes.
        QCOMPARE(wavefixture::ReadFile(ModRecorder::TemporaryWavePath()).size(), 44 + 96000);
    }
};

// QTEST_MAIN builds a full application object, where the other two tests use QTEST_GUILESS_MAIN.
QTEST_MAIN(RecorderTest)
#include "tst_recorder.moc"
