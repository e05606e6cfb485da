// Starting an Ogg station's sound in the middle of the time-shift buffer: the reader is given the
// header pages of the chain it starts in, and ffmpeg, as the judge, decodes what it reads — from the
// middle, in the second chain of a chained stream, and after a reconnection cut a page short. The
// byte rate comes from the stream's own granule positions.

#include "platform/stream/time-shift-buffer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using platform::stream::TimeShiftBuffer;

namespace {

constexpr int kSeconds = 20;
constexpr qsizetype kChunk = 100;

QByteArray MakeOgg(const QTemporaryDir &dir, const QString &codec, const QString &title) {
    const QString file = dir.filePath(codec + title + QStringLiteral(".ogg"));
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                            QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(kSeconds), "-c:a",
                            codec, "-b:a", "64k", "-metadata", "title=" + title, "-f", "ogg", file});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        qFatal("ffmpeg could not make the test stream");
    QFile ogg(file);
    ogg.open(QIODevice::ReadOnly);
    return ogg.readAll();
}

// As a slow station's pieces come: the first few of two bytes.
void AppendInChunks(TimeShiftBuffer &buffer, const QByteArray &bytes) {
    for (qsizetype at = 0, chunk = 2; at < bytes.size(); at += chunk, chunk = at < 8 ? 2 : kChunk)
        buffer.append(QByteArrayView(bytes).sliced(at, std::min(chunk, bytes.size() - at)));
}

// What a reader starting at `position` gets: the headers, then the buffer from where it resumes.
QByteArray ReadFrom(TimeShiftBuffer &buffer, qint64 position) {
    const auto resume = buffer.resumeAt(position);
    QByteArray bytes = resume.headers;
    const std::atomic<bool> cancelled{false};
    char piece[4096];
    for (qint64 at = resume.position;;) {
        const qint64 got = buffer.read(at, piece, sizeof piece, 0, cancelled);
        if (got <= 0)
            return bytes;
        bytes.append(piece, got);
        at += got;
    }
}

struct Decoded {
    bool clean = false;
    double seconds = 0;
    QString title;
};

// ffmpeg decodes all of `bytes`: whether it met no error, how long the decoded sound is, and its first
// title.
Decoded Decode(const QTemporaryDir &dir, const QByteArray &bytes) {
    const QString file = dir.filePath(QStringLiteral("read.ogg"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", file, "-ac", "1", "-ar", "48000", "-f", "s16le", "-"});
    ffmpeg.waitForFinished(60000);
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "format_tags=title:stream_tags=title", "-of",
                            "default=nw=1:nk=1", file});
    probe.waitForFinished(60000);
    Decoded decoded;
    decoded.clean = ffmpeg.exitCode() == 0 && ffmpeg.readAllStandardError().trimmed().isEmpty();
    decoded.seconds = ffmpeg.readAllStandardOutput().size() / 2 / 48000.0;
    decoded.title = QString::fromUtf8(probe.readAllStandardOutput().split('\n').value(0));
    return decoded;
}

} // namespace

class OggResumeTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    std::shared_ptr<TimeShiftBuffer> newBuffer() {
        QString error;
        auto buffer = TimeShiftBuffer::Make(m_dir.path(), 16 << 20, &error);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        return buffer;
    }

private slots:
    void codecs_data() {
        QTest::addColumn<QString>("codec");
        QTest::newRow("Opus") << "libopus";
        QTest::newRow("Vorbis") << "libvorbis";
    }

    void resumesInTheMiddleWithItsHeaders_data() { codecs_data(); }
    void resumesInTheMiddleWithItsHeaders() {
        QFETCH(QString, codec);
        const QByteArray stream = MakeOgg(m_dir, codec, "Only");
        auto buffer = newBuffer();
        AppendInChunks(*buffer, stream);
        const qint64 rate = buffer->codecByteRate();
        QVERIFY2(std::abs(rate - stream.size() / kSeconds) < stream.size() / kSeconds / 10, qPrintable(QString::number(rate)));

        const Decoded decoded = Decode(m_dir, ReadFrom(*buffer, stream.size() / 2 + 7));
        QVERIFY(decoded.clean);
        QVERIFY2(std::abs(decoded.seconds - kSeconds / 2.0) < 1.5, qPrintable(QString::number(decoded.seconds)));
        QCOMPARE(decoded.title, QStringLiteral("Only"));
        // From the very start, and from within the header pages, the stream is whole.
        for (const qint64 position : {qint64(0), qint64(30)}) {
            const Decoded whole = Decode(m_dir, ReadFrom(*buffer, position));
            QVERIFY(whole.clean);
            QVERIFY2(std::abs(whole.seconds - kSeconds) < 0.5, qPrintable(QString::number(whole.seconds)));
        }
    }

    // A station that starts a new chain for each song: the second song resumes with its own headers,
    // also when a reconnection cut the first one's last page short.
    void eachChainResumesWithItsOwnHeaders_data() {
        QTest::addColumn<bool>("cutByReconnection");
        QTest::newRow("chained") << false;
        QTest::newRow("reconnected mid-page") << true;
    }
    void eachChainResumesWithItsOwnHeaders() {
        QFETCH(bool, cutByReconnection);
        const QByteArray first = MakeOgg(m_dir, "libvorbis", "First");
        const QByteArray second = MakeOgg(m_dir, "libopus", "Second");
        auto buffer = newBuffer();
        AppendInChunks(*buffer, cutByReconnection ? first.left(first.size() - 500) : first);
        if (cutByReconnection)
            buffer->streamRestarts();
        const qint64 secondStart = buffer->newest();
        AppendInChunks(*buffer, second);

        const Decoded decoded = Decode(m_dir, ReadFrom(*buffer, secondStart + second.size() / 2));
        QVERIFY(decoded.clean);
        QCOMPARE(decoded.title, QStringLiteral("Second"));
        QVERIFY2(std::abs(decoded.seconds - kSeconds / 2.0) < 1.5, qPrintable(QString::number(decoded.seconds)));
    }

    void otherSoundResumesWhereAsked() {
        auto buffer = newBuffer();
        buffer->append(QByteArray("\xFF\xFB\x90\x64") + QByteArray(5000, 'x') + "OggS" + QByteArray(5000, '\0'));
        const auto resume = buffer->resumeAt(2500);
        QVERIFY(resume.headers.isEmpty());
        QCOMPARE(resume.position, 2500);
        QCOMPARE(buffer->codecByteRate(), 0);
    }
};

QTEST_MAIN(OggResumeTest)
#include "tst_ogg_resume.moc"
