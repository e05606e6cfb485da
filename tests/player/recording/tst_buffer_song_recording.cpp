// Recording the songs of the stream the player reads itself, from a real time-shift buffer written as
// the stream engine writes it: the song heard saved from its first byte, each song after it in a file
// of its own, the station's next stream (after a drop or a stop) going on in the same folder with the
// song it cut marked partial, a stream of another kind ending the recording, Stop saving what the
// buffer holds, and an Ogg stream begun in its middle, judged by ffmpeg.

#include "player/recording/buffer-song-recording.h"
#include "player/recording/id3v2-tag.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using platform::stream::StationStream;
using platform::stream::TimeShiftBuffer;
using recording::BufferSongRecording;

namespace {

const QDate kDate(2026, 12, 3);
const QString kStation = QStringLiteral("Test FM");

// Byte `position` of a stream numbered `stream`: every stream's bytes differ.
QByteArray Pattern(int stream, qint64 from, qint64 size) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(((from + i) * 131 + stream * 7) % 251);
    return bytes;
}

QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Tag(const QString &title, const QString &artist) {
    return recording::Id3v2Tag(title, artist, kStation);
}

// ffmpeg's output for `arguments`; nothing when it fails or says anything on its error output.
std::optional<QByteArray> Ffmpeg(const QStringList &arguments) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error"} + arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0 || !ffmpeg.readAllStandardError().isEmpty())
        return std::nullopt;
    return ffmpeg.readAllStandardOutput();
}

// A station's stream as the engine makes it: a buffer in `folder`, bytes appended as they come.
struct Stream {
    Stream(const QString &folder, int number, const QByteArray &type = "audio/mpeg",
           qint64 capacity = 1 << 20)
        : number(number) {
        QString error;
        station.buffer = TimeShiftBuffer::Make(folder, capacity, &error);
        station.address = QStringLiteral("http://127.0.0.1:8000/stream");
        station.contentType = type;
    }
    void write(qint64 size) {
        const QString error = station.buffer->append(Pattern(number, station.buffer->newest(), size));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    QByteArray bytes(qint64 from, qint64 to) const { return Pattern(number, from, to - from); }
    StationStream station;
    int number;
};

} // namespace

class BufferSongRecordingTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_cache;

private slots:
    void songsFromTheirStartAcrossStreams() {
        QTemporaryDir music;
        BufferSongRecording recording(music.path(), kStation);
        recording.setDate(kDate);
        QStringList announced;
        connect(&recording, &BufferSongRecording::fileFinished, this,
                [&announced](const QString &path) { announced << QFileInfo(path).fileName(); });
        QSignalSpy finished(&recording, &BufferSongRecording::finished);

        // Record while "B" is heard, which began inside the buffer.
        Stream first(m_cache.path(), 1);
        first.station.buffer->markTitle(0, "A - One", false);
        first.write(3000);
        first.station.buffer->markTitle(3000, "B - Two", true);
        first.write(2000);
        first.station.heard = 4000;
        recording.follow(first.station);
        first.station.buffer->markTitle(5000, "C - Three", true);
        first.write(1000);
        QTRY_COMPARE(announced, QStringList{"01 B - Two.mp3"});
        // The station went away; the player has it again, in the middle of the same song.
        first.station.buffer->finish();
        Stream second(m_cache.path(), 2);
        second.station.buffer->markTitle(0, "C - Three", false);
        second.write(500);
        second.station.buffer->markTitle(500, "D - Four", true);
        second.write(700);
        recording.follow(second.station);
        QTRY_COMPARE(announced, (QStringList{"01 B - Two.mp3", "02 C - Three (partial).mp3"}));
        second.write(300); // not yet read when Stop comes
        recording.stop();

        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        const QDir folder(music.filePath(QStringLiteral("Recorded_Test FM_031226")));
        QCOMPARE(recording.folder(), folder.path());
        QCOMPARE(announced,
                 (QStringList{"01 B - Two.mp3", "02 C - Three (partial).mp3", "03 D - Four (partial).mp3"}));
        QCOMPARE(folder.entryList(QDir::Files), announced);
        QCOMPARE(ReadAll(folder.filePath(announced[0])), Tag("Two", "B") + first.bytes(3000, 5000));
        QCOMPARE(ReadAll(folder.filePath(announced[1])),
                 Tag("Three", "C") + first.bytes(5000, 6000) + second.bytes(0, 500));
        QCOMPARE(ReadAll(folder.filePath(announced[2])), Tag("Four", "D") + second.bytes(500, 1500));
    }

    // A station that comes back with another kind of sound ends the recording, its files kept.
    void streamOfAnotherKindEnds() {
        QTemporaryDir music;
        BufferSongRecording recording(music.path(), QString());
        QSignalSpy finished(&recording, &BufferSongRecording::finished);
        Stream first(m_cache.path(), 1);
        first.station.stationName = QStringLiteral("Named FM");
        first.write(1000);
        recording.follow(first.station);
        QTRY_VERIFY(recording.currentSize() > 0);
        first.station.buffer->finish();
        Stream second(m_cache.path(), 2, "audio/aacp");
        recording.follow(second.station);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toString(),
                 QStringLiteral("After the connection dropped, http://127.0.0.1:8000/stream sent audio/aacp "
                                "instead of audio/mpeg. The recording has ended."));
        QCOMPARE(QDir(recording.folder()).entryList(QDir::Files), QStringList{"01 Named FM (partial).mp3"});
    }

    // Begun where the ring has moved on from the start of an Ogg stream: the file starts with the
    // stream's header pages and then its next whole page, so it decodes.
    void oggBegunInItsMiddleDecodes() {
        QTemporaryDir music;
        const QString tone = music.filePath(QStringLiteral("tone.ogg"));
        QVERIFY(Ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=20", "-c:a",
                        "libopus", "-b:a", "64k", "-f", "ogg", tone}));
        const QByteArray ogg = ReadAll(tone);
        // The smallest ring holds the last 64 KiB: some 6 s of the 20.
        Stream stream(m_cache.path(), 1, "application/ogg", 64 * 1024);
        QVERIFY(stream.station.buffer->append(ogg).isEmpty());
        stream.station.buffer->finish();
        stream.station.heard = ogg.size();
        QVERIFY(stream.station.buffer->oldest() > 0);
        BufferSongRecording recording(music.path(), kStation);
        recording.follow(stream.station);
        recording.stop();
        const QDir folder(recording.folder());
        QCOMPARE(folder.entryList(QDir::Files), QStringList{"01 Test FM (partial).ogg"});
        const std::optional<QByteArray> sound = Ffmpeg({"-i", folder.filePath("01 Test FM (partial).ogg"),
                                                        "-ac", "1", "-ar", "48000", "-f", "s16le", "-"});
        QVERIFY(sound);
        const double seconds = sound->size() / 2 / 48000.0;
        QVERIFY2(seconds > 4 && seconds < 9, qPrintable(QString::number(seconds)));
    }
};

QTEST_GUILESS_MAIN(BufferSongRecordingTest)
#include "tst_buffer_song_recording.moc"
