// The tap that reads a time-shift buffer beside the player, against a real buffer on disk written as
// the engine writes it: audio and titles in stream order as the writer goes on, nothing read past a
// title still to come, the song heard taken from its first byte while the ring holds it, and the bytes
// the ring ran over told as lost.

#include "platform/stream/stream-tap.h"

#include <QTemporaryDir>
#include <QtTest>

using platform::stream::StreamTap;
using platform::stream::TimeShiftBuffer;

namespace {

char PatternAt(qint64 position) { return char(position * 131 % 251); }

QByteArray Pattern(qint64 from, qint64 size) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = PatternAt(from + i);
    return bytes;
}

// Appends the pattern's next `size` bytes.
void Write(TimeShiftBuffer &buffer, qint64 size) {
    QVERIFY(buffer.append(Pattern(buffer.newest(), size)).isEmpty());
}

// What a tap told, in order: "Title from its start", "Title joined", "lost N", "end"; audio as the
// count of bytes between the others, which must be the pattern from where the tap read.
class Told : public QObject {
public:
    explicit Told(StreamTap &tap, qint64 from) : m_next(from) {
        connect(&tap, &StreamTap::songBegins, this, [this](const QString &title, bool fromItsStart) {
            add(title + (fromItsStart ? " from its start" : " joined"));
        });
        connect(&tap, &StreamTap::audio, this, [this](const QByteArray &bytes) {
            QCOMPARE(bytes, Pattern(m_next, bytes.size()));
            m_next += bytes.size();
            m_bytes += bytes.size();
        });
        connect(&tap, &StreamTap::bytesLost, this, [this](qint64 count) {
            m_next += count;
            add(QStringLiteral("lost %1").arg(count));
        });
        connect(&tap, &StreamTap::ended, this, [this] { add(QStringLiteral("end")); });
    }
    bool anyTold() const { return !m_told.isEmpty() || m_bytes > 0; }
    // Everything told so far; empty once taken.
    QStringList take() {
        add(QString());
        return std::exchange(m_told, {});
    }

private:
    void add(const QString &item) {
        if (m_bytes > 0)
            m_told << QStringLiteral("%1 bytes").arg(m_bytes);
        m_bytes = 0;
        if (!item.isEmpty())
            m_told << item;
    }
    QStringList m_told;
    qint64 m_next;
    qint64 m_bytes = 0;
};

} // namespace

class StreamTapTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    std::shared_ptr<TimeShiftBuffer> makeBuffer(qint64 capacity) {
        QString error;
        auto buffer = TimeShiftBuffer::Make(m_dir.path(), capacity, &error);
        [&] { QVERIFY2(error.isEmpty(), qPrintable(error)); }();
        return buffer;
    }

private slots:
    // The writer goes on as the engine writes a station: the first title lands where the connection
    // began, once its block has come, and the tap reads nothing past that until then.
    void followsTheWriter() {
        const auto buffer = makeBuffer(1 << 20);
        buffer->holdTitlesFrom(0);
        Write(*buffer, 1000);
        StreamTap tap(buffer, 0);
        Told told(tap, 0);
        tap.readAll();
        QCOMPARE(told.take(), QStringList());
        buffer->markTitle(0, "A", false);
        buffer->releaseTitles();
        Write(*buffer, 500);
        tap.readAll();
        QCOMPARE(told.take(), (QStringList{"A joined", "1500 bytes"}));
        // A title that comes with no byte after it yet waits for its bytes; one replaced before them is
        // never told.
        buffer->markTitle(1500, "B", true);
        tap.readAll();
        buffer->markTitle(1500, "C", true);
        Write(*buffer, 700);
        buffer->markTitle(2200, "D", true);
        Write(*buffer, 300);
        // A reconnection: its first title is the song playing already, held until its block comes.
        buffer->holdTitlesFrom(2500);
        Write(*buffer, 100);
        QTRY_VERIFY(told.anyTold()); // by itself
        QCOMPARE(told.take(),
                 (QStringList{"C from its start", "700 bytes", "D from its start", "300 bytes"}));
        buffer->markTitle(2500, "D", false);
        buffer->finish();
        tap.readAll();
        QCOMPARE(told.take(), (QStringList{"D joined", "100 bytes", "end"}));
    }

    // Where a recording begins: the song heard from its first byte while the ring still holds it.
    void beginsWithTheSongHeard_data() {
        QTest::addColumn<qint64>("capacity");
        QTest::addColumn<qint64>("heard");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("a song that began in the buffer")
            << qint64(1 << 20) << qint64(8000) << qint64(5000)
            << QStringList{"B from its start", "95000 bytes", "end"};
        QTest::newRow("the song playing when the connection began")
            << qint64(1 << 20) << qint64(3000) << qint64(0)
            << QStringList{"A joined", "5000 bytes", "B from its start", "95000 bytes", "end"};
        // 64 KiB is the smallest ring: of 100000 bytes it holds the last 65536.
        QTest::newRow("a start the ring no longer holds")
            << qint64(64 * 1024) << qint64(90000) << qint64(100000 - 65536)
            << QStringList{"B joined", "65536 bytes", "end"};
    }
    void beginsWithTheSongHeard() {
        QFETCH(qint64, capacity);
        QFETCH(qint64, heard);
        QFETCH(qint64, from);
        QFETCH(QStringList, told);
        const auto buffer = makeBuffer(capacity);
        buffer->markTitle(0, "A", false);
        Write(*buffer, 5000);
        buffer->markTitle(5000, "B", true);
        Write(*buffer, 95000);
        buffer->finish();
        QCOMPARE(StreamTap::SongStartBefore(*buffer, heard), from);
        StreamTap tap(buffer, from);
        Told seen(tap, from);
        tap.readAll();
        QCOMPARE(seen.take(), told);
    }

    // A stream without titles is read from the oldest byte held, with no title told.
    void streamWithoutTitles() {
        const auto buffer = makeBuffer(1 << 20);
        Write(*buffer, 3000);
        QCOMPARE(StreamTap::SongStartBefore(*buffer, 2000), qint64(0));
        StreamTap tap(buffer, 0);
        Told told(tap, 0);
        QTRY_VERIFY(told.anyTold());
        QCOMPARE(told.take(), QStringList{"3000 bytes"});
    }

    // The writer runs over a tap that fell behind: the bytes lost are told, then the song the oldest
    // byte belongs to, joined, and reading goes on from there.
    void ringRunsOverTheTap() {
        const auto buffer = makeBuffer(64 * 1024);
        buffer->markTitle(0, "A", false);
        Write(*buffer, 1000);
        StreamTap tap(buffer, 0);
        Told told(tap, 0);
        tap.readAll();
        QCOMPARE(told.take(), (QStringList{"A joined", "1000 bytes"}));
        buffer->markTitle(1000, "B", true);
        Write(*buffer, 200000);
        buffer->markTitle(201000, "C", true);
        Write(*buffer, 10);
        tap.readAll();
        const qint64 oldest = buffer->oldest();
        QCOMPARE(told.take(), (QStringList{QStringLiteral("lost %1").arg(oldest - 1000), "B joined",
                                           QStringLiteral("%1 bytes").arg(201000 - oldest),
                                           "C from its start", "10 bytes"}));
    }
};

QTEST_GUILESS_MAIN(StreamTapTest)
#include "tst_stream_tap.moc"
