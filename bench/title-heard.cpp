// When a song's title shows against when its song is heard: a local station alternates a tone and
// silence every few seconds, a new title at each change, and the control plays it through the stream
// engine while the null sink's monitor tells when each change is heard. Prints the median and the
// largest offset (title shown minus song heard) over ROUNDS changes, live and then while playing
// behind live after a pause (time-shift).
// Usage: title-heard ROUNDS   (needs PULSE_SERVER and ffmpeg; title-latency.sh runs it)

#include "platform/media/media-player-control.h"
#include "tests/platform/media/media-fixtures.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/radio-test-server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

using platform::media::MediaPlayerControl;

namespace {

constexpr int kSegmentSeconds = 3;
constexpr qsizetype kByteRate = 16000; // 128 kbit/s
constexpr qsizetype kMetaInterval = kByteRate / 4;
constexpr int kPauseMs = 5000;

QString SongTitle(int segment) { return QStringLiteral("Bench - Song %1").arg(segment); }

// An ICY stream of `segments` stretches, tone and silence by turns, each titled at its first byte.
QByteArray AlternatingStation(const QTemporaryDir &dir, int segments) {
    const QString file = dir.filePath(QStringLiteral("alternating.mp3"));
    if (!MakeMedia({"-f", "lavfi", "-i",
                    QStringLiteral("aevalsrc=if(lt(mod(t\\,%1)\\,%2)\\,0.5*sin(2*PI*440*t)\\,0):s=44100:d=%3")
                        .arg(2 * kSegmentSeconds)
                        .arg(kSegmentSeconds)
                        .arg(segments * kSegmentSeconds),
                    "-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-id3v2_version", "0", "-f", "mp3"},
                   file))
        qFatal("ffmpeg could not make the station");
    QFile mp3(file);
    mp3.open(QIODevice::ReadOnly);
    const QByteArray audio = mp3.readAll();
    QByteArray stream = "ICY 200 OK\r\nContent-Type: audio/mpeg\r\nicy-metaint: " + QByteArray::number(kMetaInterval) +
                        "\r\n\r\n";
    const qsizetype blocksPerSegment = kSegmentSeconds * kByteRate / kMetaInterval;
    for (qsizetype at = 0, block = 0; at + kMetaInterval <= audio.size(); at += kMetaInterval, ++block) {
        stream += audio.mid(at, kMetaInterval);
        // The block after the last bytes before a change names the song that follows it.
        QByteArray text;
        if ((block + 1) % blocksPerSegment == 0 || block == 0)
            text = "StreamTitle='" + SongTitle(int((block + 1) / blocksPerSegment)).toUtf8() + "';";
        const qsizetype units = (text.size() + 15) / 16;
        stream += char(units) + text + QByteArray(units * 16 - text.size(), '\0');
    }
    return stream;
}

// Offsets (ms, title minus sound) over `rounds` changes heard from now on.
std::vector<qint64> Offsets(MediaPlayerControl &control, SinkRecorder &sink, int rounds) {
    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<QString, qint64>> shown;
    QObject watch;
    QObject::connect(&control, &MediaPlayerControl::NowPlayingChange, &watch,
                     [&] { shown.emplace_back(control.NowPlaying(), clock.elapsed()); });
    std::vector<qint64> heard; // when each change was heard
    sink.clear();
    QTest::qWait(300);
    bool loud = sink.waitForSound(0);
    for (int change = 0; change < rounds; ++change) {
        sink.clear();
        if (!(loud ? sink.waitForSilence(3 * kSegmentSeconds * 1000) : sink.waitForSound(3 * kSegmentSeconds * 1000)))
            qFatal("the station's change was not heard");
        loud = !loud;
        heard.push_back(clock.elapsed());
    }
    QTest::qWait(2000); // a title that lags
    std::vector<qint64> offsets;
    for (const qint64 at : heard) {
        // The title shown nearest to the change heard.
        qint64 best = std::numeric_limits<qint64>::max();
        for (const auto &[title, when] : shown)
            if (std::abs(when - at) < std::abs(best))
                best = when - at;
        offsets.push_back(best);
    }
    return offsets;
}

void Print(const char *what, std::vector<qint64> offsets) {
    std::sort(offsets.begin(), offsets.end(), [](qint64 a, qint64 b) { return std::abs(a) < std::abs(b); });
    std::vector<qint64> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%s: median_ms=%lld largest_ms=%lld over %zu changes\n", what,
                static_cast<long long>(sorted[sorted.size() / 2]), static_cast<long long>(offsets.back()),
                offsets.size());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const int rounds = application.arguments().value(1).toInt();
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: title-heard ROUNDS\n");
        return 2;
    }
    QTemporaryDir dir;
    SinkRecorder sink;
    if (!sink.error().isEmpty())
        qFatal("%s", qPrintable(sink.error()));
    RadioTestServer radio(AlternatingStation(dir, 2 * rounds + 12));
    radio.setPace(kByteRate / 10, 100);
    radio.setKeepOpen(true);
    MediaPlayerControl control;
    control.setUiMode(QStringLiteral("mini"));
    control.setURL(radio.url().toString());
    if (!sink.waitForSound(15000))
        qFatal("the station was not heard");
    Print("live", Offsets(control, sink, rounds));
    control.controls().pause();
    QTest::qWait(kPauseMs);
    control.controls().play();
    QTest::qWait(1000);
    std::printf("behind live by %lld ms\n", static_cast<long long>(control.player().timeShiftBehindMs()));
    Print("time-shifted", Offsets(control, sink, rounds));
    return 0;
}
