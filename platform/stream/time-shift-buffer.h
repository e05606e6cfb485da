#pragma once
// The last stretch of a station's audio, addressed by absolute position in the stream (byte 0 is the
// first audio byte of the play), with the song titles at the positions their songs start. On disk it
// is a ring file that reuses its space (never larger than its capacity); when the disk cannot take
// the bytes (full, unwritable), the buffer says so once and goes on in a small window in memory.
//
// A reader that keeps the titles with the audio (the song recording) reads no further than
// titlesSettled(): the first title a connection names belongs to where that connection began, which
// is behind the newest byte by the time the title comes.
//
// Threads: one writer (the stream engine, on its thread) appends, marks titles and finishes; readers
// (libVLC's input thread, through the feed; the song recording's tap) read on their own threads and
// may wait for bytes. Every member is safe to call from any thread.

#include "platform/stream/ogg-headers.h"

#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::stream {

class TimeShiftBuffer {
public:
    // A song title at the position of the buffer where it was marked.
    struct TitleMark {
        qint64 position = 0;
        QString title;
        // The song begins at this byte; false when it was playing already (the first title a
        // connection names, whose song began before the connection).
        bool songStarts = false;
    };

    // What a window in memory holds when the disk fails: about four minutes of a 128 kbit/s stream.
    static constexpr qint64 kMemoryWindowBytes = 4 * 1024 * 1024;

    // A buffer for `capacity` bytes in a new file of `folder`; in memory (kMemoryWindowBytes at most)
    // when the file cannot be made, and then `error` says why.
    static std::shared_ptr<TimeShiftBuffer> Make(const QString &folder, qint64 capacity, QString *error);
    // Closes and removes its file.
    ~TimeShiftBuffer();
    TimeShiftBuffer(const TimeShiftBuffer &) = delete;
    TimeShiftBuffer &operator=(const TimeShiftBuffer &) = delete;

    // Writer. Appends audio; when the disk fails, the buffer goes on in memory and the error comes back
    // (once; empty otherwise).
    QString append(QByteArrayView audio);
    // The song called `title` plays from `position` (at most newest()); `songStarts` as in TitleMark.
    void markTitle(qint64 position, const QString &title, bool songStarts);
    // A title may still be marked at `position` (a connection that has not named its song yet), until
    // releaseTitles() or finish().
    void holdTitlesFrom(qint64 position);
    void releaseTitles();
    // The audio that follows comes over a new connection (what was cut off before it is not continued).
    void streamRestarts();
    // No more audio comes: readers at the end are told so.
    void finish();

    // The first position still held and the one after the last.
    qint64 oldest() const;
    qint64 newest() const;
    bool finished() const;
    // Whether any title was marked; the title of the song at `position` (empty before the first).
    bool hasTitles() const;
    QString titleAt(qint64 position) const;
    // Where a reader that wants to start at `position` starts, and what it is given first so that the
    // sound decodes from there: an Ogg stream's header pages; nothing for streams that decode from any
    // frame (MP3, AAC).
    OggHeaders::Resume resumeAt(qint64 position) const;
    // Bytes per second as the stream itself tells them (an Ogg stream's granule positions); 0 when it
    // does not.
    qint64 codecByteRate() const;
    // The mark of the song `position` belongs to (the last at or before it), and the first mark at or
    // after `position`; nothing when there is none.
    std::optional<TitleMark> titleMarkAt(qint64 position) const;
    std::optional<TitleMark> titleMarkFrom(qint64 position) const;
    // The bytes before this position have their titles for good; a title may still be marked at it.
    qint64 titlesSettled() const;
    // The file; empty while the buffer is in memory.
    QString filePath() const;
    qint64 capacity() const;

    // Reader: copies up to `size` bytes from `position` into `into`, waiting up to `timeoutMs` for the
    // first to come. The count copied; 0 at the end of a finished buffer; -1 when `position` is no
    // longer held (or not yet reached after the wait), the wait timed out or `cancelled` was set.
    qint64 read(qint64 position, char *into, qint64 size, int timeoutMs, const std::atomic<bool> &cancelled);
    // Wakes every waiting reader, so it looks at its `cancelled` again.
    void wakeReaders();

private:
    TimeShiftBuffer(int fd, QString path, qint64 capacity);
    bool writeToFile(qint64 position, QByteArrayView bytes);
    bool readFromFile(qint64 position, char *into, qint64 size) const;
    // Copies bytes still held; false when some are not. With the lock held.
    bool copyHeld(qint64 position, char *into, qint64 size) const;
    void moveToMemory();
    // Tells an Ogg stream by its first bytes.
    void noteStreamStart(QByteArrayView audio);
    void removeFile();

    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    int m_fd;
    QString m_path;
    qint64 m_capacity;
    std::vector<char> m_memory; // the ring once the disk failed
    qint64 m_newest = 0;
    bool m_finished = false;
    std::map<qint64, TitleMark> m_titles;
    std::optional<qint64> m_titlesHeldFrom;
    QByteArray m_streamStart; // its first bytes, until there are enough to tell Ogg
    std::optional<OggHeaders> m_ogg;
};

} // namespace platform::stream
