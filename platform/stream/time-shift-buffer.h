#pragma once
// The last stretch of a station's audio, addressed by absolute position in the stream (byte 0 is the
// first audio byte of the play), with the song titles at the positions their songs start. On disk it
// is a ring file that reuses its space (never larger than its capacity); when the disk cannot take
// the bytes (full, unwritable), the buffer says so once and goes on in a small window in memory.
//
// Threads: one writer (the stream engine, on its thread) appends, marks titles and finishes; readers
// (libVLC's input thread, through the feed) read on their own threads and may wait for bytes. Every
// member is safe to call from any thread.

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
    // The song called `title` starts at `position` (at most newest()).
    void markTitle(qint64 position, const QString &title);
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
    std::map<qint64, QString> m_titles;
    QByteArray m_streamStart; // its first bytes, until there are enough to tell Ogg
    std::optional<OggHeaders> m_ogg;
};

} // namespace platform::stream
