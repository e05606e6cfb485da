// The time-shift buffer on a real disk: a ring that keeps the last stretch and reuses its file's
// space, readers on another thread that wait for bytes and are woken, titles at their positions, the
// buffer files of this run and of runs that died, and a disk that fills up or cannot be written.

#include "platform/stream/buffer-file.h"
#include "platform/stream/time-shift-buffer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <future>

using platform::stream::TimeShiftBuffer;

namespace {

constexpr int kNoWaitMs = 0;
// Long enough never to end a wait the test expects to be ended otherwise.
constexpr int kLongWaitMs = 60000;

// Stream byte `position` of the test pattern.
char PatternAt(qint64 position) { return char(position * 131 % 251); }

QByteArray Pattern(qint64 from, qint64 size) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = PatternAt(from + i);
    return bytes;
}

// Reads [from, to) of `buffer`, without waiting; empty when any of it is not held.
QByteArray ReadRange(TimeShiftBuffer &buffer, qint64 from, qint64 to) {
    const std::atomic<bool> cancelled{false};
    QByteArray bytes;
    while (from < to) {
        char piece[4096];
        const qint64 got = buffer.read(from, piece, std::min<qint64>(sizeof piece, to - from), kNoWaitMs, cancelled);
        if (got <= 0)
            return {};
        bytes.append(piece, got);
        from += got;
    }
    return bytes;
}

} // namespace

class TimeShiftBufferTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    void keepsTheLastStretchInAFileOfBoundedSize() {
        QString error;
        auto buffer = TimeShiftBuffer::Make(m_dir.path(), 100000, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString file = buffer->filePath();
        QVERIFY(QFileInfo(file).absolutePath() == m_dir.path());
        for (qint64 at = 0; at < 1000000; at += 7777)
            QVERIFY(buffer->append(Pattern(at, 7777)).isEmpty());
        const qint64 newest = 1000000 / 7777 * 7777 + 7777;
        QCOMPARE(buffer->newest(), newest);
        QCOMPARE(buffer->oldest(), newest - 100000);
        QVERIFY2(QFileInfo(file).size() <= 100000, "the file grew past its capacity");
        QCOMPARE(ReadRange(*buffer, buffer->oldest(), newest), Pattern(buffer->oldest(), 100000));
        QVERIFY2(ReadRange(*buffer, buffer->oldest() - 1, buffer->oldest()).isEmpty(), "read what was overwritten");
        buffer.reset();
        QVERIFY2(!QFileInfo::exists(file), "the buffer's file outlived it");
    }

    void titlesBelongToTheirPositions() {
        QString error;
        auto buffer = TimeShiftBuffer::Make(m_dir.path(), 100000, &error);
        QVERIFY(!buffer->hasTitles());
        // The first title comes after the audio it belongs to: until it does, it is held.
        buffer->holdTitlesFrom(0);
        buffer->append(Pattern(0, 5000));
        QCOMPARE(buffer->titlesSettled(), qint64(0));
        buffer->markTitle(0, "First", false);
        buffer->releaseTitles();
        QCOMPARE(buffer->titlesSettled(), qint64(5000));
        buffer->append(Pattern(5000, 5000));
        buffer->markTitle(5000, "Second", true);
        QVERIFY(buffer->hasTitles());
        QCOMPARE(buffer->titleAt(0), QStringLiteral("First"));
        QCOMPARE(buffer->titleAt(4999), QStringLiteral("First"));
        QCOMPARE(buffer->titleAt(5000), QStringLiteral("Second"));
        const auto first = buffer->titleMarkAt(4999);
        QVERIFY(first && first->position == 0 && !first->songStarts);
        const auto second = buffer->titleMarkFrom(1);
        QVERIFY(second && second->position == 5000 && second->songStarts && second->title == "Second");
        QVERIFY(!buffer->titleMarkFrom(5001));
        // When the first song's bytes have left the buffer, what is still held keeps its title.
        buffer->append(Pattern(10000, 98000));
        QCOMPARE(buffer->titleAt(buffer->oldest()), QStringLiteral("Second"));
        // Finished, a buffer holds no title back.
        buffer->holdTitlesFrom(108000);
        buffer->append(Pattern(108000, 10));
        QCOMPARE(buffer->titlesSettled(), qint64(108000));
        buffer->finish();
        QCOMPARE(buffer->titlesSettled(), qint64(108010));
    }

    // A reader on another thread waits at the live end until bytes come, the buffer ends, or it is
    // cancelled; none of these waits runs out its time.
    void readersWaitAndAreWoken() {
        QString error;
        auto buffer = TimeShiftBuffer::Make(m_dir.path(), 100000, &error);
        std::atomic<bool> cancelled{false};
        const auto readAt = [&](qint64 position) {
            return std::async(std::launch::async, [&, position] {
                char piece[64];
                return buffer->read(position, piece, sizeof piece, kLongWaitMs, cancelled);
            });
        };
        auto waiting = readAt(0);
        buffer->append(Pattern(0, 10));
        QCOMPARE(waiting.get(), qint64(10));

        auto cancelledRead = readAt(10);
        QVERIFY(cancelledRead.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout);
        cancelled = true;
        buffer->wakeReaders();
        QCOMPARE(cancelledRead.get(), qint64(-1));

        cancelled = false;
        auto atTheEnd = readAt(10);
        buffer->finish();
        QCOMPARE(atTheEnd.get(), qint64(0));
    }

    void removesOnlyTheFilesOfDeadRuns() {
        QTemporaryDir folder;
        QFile stale(folder.filePath("time-shift-1-0.buffer"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("left behind");
        stale.close();
        QFile other(folder.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QString error;
        auto alive = TimeShiftBuffer::Make(folder.path(), 100000, &error);
        QCOMPARE(platform::stream::RemoveStaleBufferFiles(folder.path()), 1);
        QVERIFY(!stale.exists());
        QVERIFY(other.exists());
        QVERIFY(QFileInfo::exists(alive->filePath()));
    }

    // A cache folder that cannot be made: the buffer says why and keeps a window in memory.
    void unwritableFolderFallsBackToMemory() {
        QFile blocker(m_dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        auto buffer = TimeShiftBuffer::Make(blocker.fileName() + "/Tunelark", 100LL << 20, &error);
        QVERIFY2(error.contains("cannot be made"), qPrintable(error));
        QVERIFY(buffer->filePath().isEmpty());
        QCOMPARE(buffer->capacity(), TimeShiftBuffer::kMemoryWindowBytes);
        buffer->append(Pattern(0, 1000));
        QCOMPARE(ReadRange(*buffer, 0, 1000), Pattern(0, 1000));
    }

    // A disk that fills up under the buffer (a small tmpfs: needs root, as the test command runs): one
    // error, the file goes, and what was held plays on from memory.
    void fullDiskFallsBackToMemoryOnce() {
        QTemporaryDir mountPoint;
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", mountPoint.path()});
        QVERIFY2(mount.waitForFinished() && mount.exitCode() == 0,
                 "mounting a small tmpfs failed; the test needs root, as under the test command");
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mountPoint.path()}); });
        QString error;
        auto buffer = TimeShiftBuffer::Make(mountPoint.path(), 1 << 20, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString file = buffer->filePath();
        QStringList errors;
        for (qint64 at = 0; at < 600000; at += 10000)
            if (const QString failed = buffer->append(Pattern(at, 10000)); !failed.isEmpty())
                errors.append(failed);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("cannot be written"), qPrintable(errors.first()));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(buffer->filePath().isEmpty());
        QCOMPARE(buffer->newest(), qint64(600000));
        QCOMPARE(ReadRange(*buffer, 200000, 600000), Pattern(200000, 400000));
    }
};

QTEST_GUILESS_MAIN(TimeShiftBufferTest)
#include "tst_time_shift_buffer.moc"
