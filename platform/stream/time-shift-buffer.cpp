/*
 * Keeps the latest stretch of a stream's bytes in a ring addressed by absolute position: the byte
 * at position p sits at offset p % m_capacity, either in the file through pwrite and pread or,
 * once no file is left, in m_memory. Every public method takes m_mutex. append is the writer's
 * path: it stores the bytes and advances m_newest, starts the Ogg tracker once the first four
 * bytes read "OggS", drops titles and Ogg state the ring has overwritten, then wakes readers
 * waiting on m_arrived. read waits for bytes past its position and copies them through copyHeld,
 * which refuses any range before m_newest - m_capacity or past m_newest.
 */
#include "platform/stream/time-shift-buffer.h"

#include "platform/stream/buffer-file.h"

#include <QFile>
#include <chrono>
#include <cstring>
#include <unistd.h>

namespace platform::stream {

namespace {

// Titles kept before the oldest position: the one the oldest byte belongs to is needed.
constexpr qsizetype kMaxTitles = 4096;

} // namespace

// When no file can be made, the buffer starts in memory with its capacity clipped to
// kMemoryWindowBytes, and `error` keeps what CreateBufferFile wrote. On success `error` is
// cleared, so a caller can test isEmpty(). The resize uses m_capacity as the constructor set it,
// so the vector matches any raised minimum.
std::shared_ptr<TimeShiftBuffer> TimeShiftBuffer::Make(const QString &folder, qint64 capacity, QString *error) {
    QString path;
    const int fd = CreateBufferFile(folder, &path, error);
    if (fd < 0) {
        std::shared_ptr<TimeShiftBuffer> buffer(
            new TimeShiftBuffer(-1, QString(), std::min(capacity, kMemoryWindowBytes)));
        buffer->m_memory.resize(buffer->m_capacity);
        return buffer;
    }
    error->clear();
    return std::shared_ptr<TimeShiftBuffer>(new TimeShiftBuffer(fd, path, capacity));
}

// A capacity below 64 KiB is raised to 64 KiB (0 gives 65536), so the modulo in every ring offset
// never divides by zero.
TimeShiftBuffer::TimeShiftBuffer(int fd, QString path, qint64 capacity)
    : m_fd(fd), m_path(std::move(path)), m_capacity(std::max<qint64>(capacity, 64 * 1024)) {}

TimeShiftBuffer::~TimeShiftBuffer() { removeFile(); }

// Returns at once when there is no file, so the destructor does nothing after moveToMemory. m_fd
// of -1 sends every later write and read to m_memory.
void TimeShiftBuffer::removeFile() {
    if (m_fd < 0)
        return;
    QFile::remove(m_path);
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

// Splits the write where the ring wraps. With capacity 100, position 190 and 25 bytes, the first
// pwrite fills offsets 90..99 (10 bytes) and the next pwrite starts at offset 0 with 15. A short
// write goes on from where it stopped. A result of 0 or -1 returns false and leaves errno as
// pwrite set it, for append to report.
bool TimeShiftBuffer::writeToFile(qint64 position, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qint64 offset = position % m_capacity;
        const qint64 piece = std::min<qint64>(bytes.size(), m_capacity - offset);
        const ssize_t written = ::pwrite(m_fd, bytes.data(), piece, offset);
        if (written <= 0)
            return false;
        position += written;
        bytes = bytes.sliced(written);
    }
    return true;
}

// The file grows no longer than m_capacity, so a read that reaches its end comes back short and
// the next pread goes on from offset 0.
bool TimeShiftBuffer::readFromFile(qint64 position, char *into, qint64 size) const {
    while (size > 0) {
        const ssize_t got = ::pread(m_fd, into, size, position % m_capacity);
        if (got <= 0)
            return false;
        position += got;
        into += got;
        size -= got;
    }
    return true;
}

// Copies the newest bytes into a vector of `window` bytes at offset position % window, so each
// position is still found after m_capacity becomes `window`. For example, with capacity 10 MiB and
// newest 12 MiB, 10 MiB are held, so keep is 4 MiB and positions 8..12 MiB come along.
void TimeShiftBuffer::moveToMemory() {
    // What the file still holds of the last window comes along, so readers behind live go on.
    const qint64 window = std::min(m_capacity, kMemoryWindowBytes);
    std::vector<char> memory(window);
    const qint64 keep = std::min(window, m_newest - std::max<qint64>(0, m_newest - m_capacity));
    for (qint64 position = m_newest - keep; position < m_newest;) {
        // Each piece stops at the end of the memory window or at m_newest, whichever comes first.
        const qint64 piece = std::min(window - position % window, m_newest - position);
        if (!readFromFile(position, memory.data() + position % window, piece))
            break;
        position += piece;
    }
    removeFile();
    m_memory = std::move(memory);
    // oldest() jumps forward to m_newest - window here, so readers further back get -1 from then
    // on.
    m_capacity = window;
}

QString TimeShiftBuffer::append(QByteArrayView audio) {
    QString error;
    {
        std::lock_guard lock(m_mutex);
        // Only the first failed write sets `error`. After moveToMemory m_fd is -1, so later
        // appends skip the file and return an empty string.
        if (m_fd >= 0 && !writeToFile(m_newest, audio)) {
            error = QStringLiteral("The time-shift buffer %1 cannot be written (%2); the station plays on "
                                   "live, without pausing or going back.")
                        .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
            moveToMemory();
        }
        // This also runs for the audio whose file write just failed, so that piece still reaches
        // the window.
        if (m_fd < 0)
            for (qsizetype at = 0; at < audio.size();) {
                const qint64 offset = (m_newest + at) % m_capacity;
                const qint64 piece = std::min<qint64>(audio.size() - at, m_capacity - offset);
                std::memcpy(m_memory.data() + offset, audio.data() + at, piece);
                at += piece;
            }
        noteStreamStart(audio);
        m_newest += audio.size();
        // Titles whose songs have left the buffer, but the one the oldest byte belongs to.
        const qint64 oldest = std::max<qint64>(0, m_newest - m_capacity);
        if (m_ogg) {
            m_ogg->append(audio);
            m_ogg->forgetBefore(oldest);
        }
        // Drops the first mark only while the next one also starts at or before oldest. With marks
        // at 0, 120 and 200 and oldest 150, mark 0 goes and 120 stays, since 200 > 150.
        while (m_titles.size() > 1 && std::next(m_titles.begin())->first <= oldest)
            m_titles.erase(m_titles.begin());
    }
    // Readers are notified after the lock is released, so a woken reader can take it at once.
    m_arrived.notify_all();
    return error;
}

// Collects the first four stream bytes across pieces and returns at once after that. Only "OggS"
// at byte 0 turns on Ogg handling.
void TimeShiftBuffer::noteStreamStart(QByteArrayView audio) {
    constexpr qsizetype kPatternBytes = 4;
    if (m_streamStart.size() >= kPatternBytes)
        return;
    // A station's first pieces may be a few bytes each.
    const QByteArray before = m_streamStart;
    // Takes only what is still missing. With 1 byte held and a 2-byte piece, it takes both and
    // still waits for a fourth.
    m_streamStart.append(audio.first(std::min(kPatternBytes - m_streamStart.size(), audio.size())));
    if (m_streamStart == "OggS") {
        m_ogg.emplace();
        m_ogg->append(before);
    }
}

// A second mark at the same clipped position replaces the first one.
void TimeShiftBuffer::markTitle(qint64 position, const QString &title, bool songStarts) {
    std::lock_guard lock(m_mutex);
    position = std::min(position, m_newest);
    m_titles[position] = TitleMark{position, title, songStarts};
    // Beyond kMaxTitles marks, the earliest ones are dropped.
    while (qsizetype(m_titles.size()) > kMaxTitles)
        m_titles.erase(m_titles.begin());
}

void TimeShiftBuffer::holdTitlesFrom(qint64 position) {
    std::lock_guard lock(m_mutex);
    m_titlesHeldFrom = std::min(position, m_newest);
}

void TimeShiftBuffer::releaseTitles() {
    std::lock_guard lock(m_mutex);
    m_titlesHeldFrom.reset();
}

// Only the Ogg tracker is told; positions keep counting on from m_newest.
void TimeShiftBuffer::streamRestarts() {
    std::lock_guard lock(m_mutex);
    if (m_ogg)
        m_ogg->restart();
}

// Without Ogg, a reader starts exactly at `position` and gets no prefix.
OggHeaders::Resume TimeShiftBuffer::resumeAt(qint64 position) const {
    std::lock_guard lock(m_mutex);
    if (!m_ogg)
        return {QByteArray(), position};
    OggHeaders::Resume resume = m_ogg->resumeAt(position);
    // Decoders find their way from the middle of a page, but some take seconds to: start at the next.
    QByteArray ahead(std::min(OggHeaders::kMaxPageBytes, m_newest - resume.position), '\0');
    if (!ahead.isEmpty() && copyHeld(resume.position, ahead.data(), ahead.size()))
        if (const qsizetype page = ahead.indexOf("OggS"); page > 0)
            resume.position += page;
    return resume;
}

qint64 TimeShiftBuffer::codecByteRate() const {
    std::lock_guard lock(m_mutex);
    return m_ogg ? m_ogg->byteRate() : 0;
}

// Also releases held titles, so titlesSettled() reaches m_newest.
void TimeShiftBuffer::finish() {
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_titlesHeldFrom.reset();
    }
    m_arrived.notify_all();
}

void TimeShiftBuffer::wakeReaders() {
    { std::lock_guard lock(m_mutex); }
    m_arrived.notify_all();
}

// This stays 0 until capacity bytes have arrived.
qint64 TimeShiftBuffer::oldest() const {
    std::lock_guard lock(m_mutex);
    return std::max<qint64>(0, m_newest - m_capacity);
}

qint64 TimeShiftBuffer::newest() const {
    std::lock_guard lock(m_mutex);
    return m_newest;
}

bool TimeShiftBuffer::finished() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

bool TimeShiftBuffer::hasTitles() const {
    std::lock_guard lock(m_mutex);
    return !m_titles.empty();
}

QString TimeShiftBuffer::titleAt(qint64 position) const {
    const std::optional<TitleMark> mark = titleMarkAt(position);
    return mark ? mark->title : QString();
}

// upper_bound finds the first mark after `position`, so the one before it is at or before
// `position`. With marks at 0 and 500, position 499 gives mark 0 and position 500 gives mark 500.
std::optional<TimeShiftBuffer::TitleMark> TimeShiftBuffer::titleMarkAt(qint64 position) const {
    std::lock_guard lock(m_mutex);
    auto after = m_titles.upper_bound(position);
    if (after == m_titles.begin())
        return std::nullopt;
    return std::prev(after)->second;
}

// lower_bound gives the first mark at or after `position`.
std::optional<TimeShiftBuffer::TitleMark> TimeShiftBuffer::titleMarkFrom(qint64 position) const {
    std::lock_guard lock(m_mutex);
    auto from = m_titles.lower_bound(position);
    if (from == m_titles.end())
        return std::nullopt;
    return from->second;
}

qint64 TimeShiftBuffer::titlesSettled() const {
    std::lock_guard lock(m_mutex);
    return m_titlesHeldFrom ? std::min(*m_titlesHeldFrom, m_newest) : m_newest;
}

QString TimeShiftBuffer::filePath() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

qint64 TimeShiftBuffer::capacity() const {
    std::lock_guard lock(m_mutex);
    return m_capacity;
}

// The wait ends early when the reader is cancelled, the buffer is finished, or a byte exists at
// `position`.
qint64 TimeShiftBuffer::read(qint64 position, char *into, qint64 size, int timeoutMs,
                             const std::atomic<bool> &cancelled) {
    std::unique_lock lock(m_mutex);
    m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                       [&] { return cancelled || m_finished || m_newest > position; });
    // A position the ring has already overwritten gives -1, even after bytes arrived.
    if (cancelled || position < std::max<qint64>(0, m_newest - m_capacity))
        return -1;
    // Nothing at `position` yet: 0 only when the buffer finished exactly there, otherwise -1
    // (timeout, or a position past the end).
    if (m_newest <= position)
        return m_finished && m_newest == position ? 0 : -1;
    // The count stops at the ring's wrap. With capacity 100, position 190, size 50 and newest 250,
    // it is min(50, 60, 10) = 10.
    const qint64 count = std::min({size, m_newest - position, m_capacity - position % m_capacity});
    return copyHeld(position, into, count) ? count : -1;
}

// Checks the range against the held window, then copies from the file or from memory, splitting
// the copy at the wrap.
bool TimeShiftBuffer::copyHeld(qint64 position, char *into, qint64 size) const {
    if (position < std::max<qint64>(0, m_newest - m_capacity) || position + size > m_newest)
        return false;
    if (m_fd >= 0)
        return readFromFile(position, into, size);
    for (qint64 done = 0; done < size;) {
        const qint64 offset = (position + done) % m_capacity;
        const qint64 piece = std::min(size - done, m_capacity - offset);
        std::memcpy(into + done, m_memory.data() + offset, piece);
        done += piece;
    }
    return true;
}

} // namespace platform::stream
