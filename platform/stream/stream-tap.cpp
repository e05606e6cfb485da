#include "platform/stream/stream-tap.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace platform::stream {

namespace {

// How often the tap looks for new bytes: a recording needs them no sooner, and the buffer keeps them.
constexpr int kPollMs = 200;
// The most read in one go: a tap far behind (a song that began long ago) catches up in steps, so the
// thread's other work goes on meanwhile.
constexpr qint64 kStepBytes = 2 * 1024 * 1024;
constexpr qint64 kPieceBytes = 64 * 1024;

const std::atomic<bool> kNotCancelled{false};

} // namespace

qint64 StreamTap::SongStartBefore(const TimeShiftBuffer &buffer, qint64 position) {
    const qint64 oldest = buffer.oldest();
    const std::optional<TimeShiftBuffer::TitleMark> mark = buffer.titleMarkAt(position);
    return std::max(mark ? mark->position : oldest, oldest);
}

StreamTap::StreamTap(std::shared_ptr<TimeShiftBuffer> buffer, qint64 position, QObject *parent)
    : QObject(parent), m_buffer(std::move(buffer)) {
    resumeAt(std::max(position, m_buffer->oldest()));
    connect(&m_poll, &QTimer::timeout, this, [this] { m_poll.setInterval(read(kStepBytes) ? 0 : kPollMs); });
    m_poll.start(0);
}

void StreamTap::readAll() {
    while (read(kStepBytes)) {
    }
}

void StreamTap::resumeAt(qint64 position) {
    OggHeaders::Resume resume = m_buffer->resumeAt(position);
    m_position = resume.position;
    m_headers = std::move(resume.headers);
}

void StreamTap::tellSongAt(qint64 position) {
    const std::optional<TimeShiftBuffer::TitleMark> mark = m_buffer->titleMarkAt(position);
    m_toldStart = true;
    if (!mark)
        return;
    m_toldPosition = mark->position;
    emit songBegins(mark->title, mark->songStarts && mark->position == position);
}

bool StreamTap::read(qint64 limit) {
    for (qint64 done = 0; !m_ended;) {
        if (const qint64 oldest = m_buffer->oldest(); m_position < oldest) {
            const qint64 before = m_position;
            resumeAt(oldest);
            emit bytesLost(m_position - before);
            tellSongAt(m_position);
        }
        const qint64 settled = m_buffer->titlesSettled();
        if (m_position >= settled)
            break;
        if (!m_toldStart)
            tellSongAt(m_position);
        std::optional<TimeShiftBuffer::TitleMark> next = m_buffer->titleMarkFrom(m_position);
        // The marks where the tap reads next are final (they are settled), so one told is not told again.
        if (next && next->position == m_position) {
            if (next->position != m_toldPosition) {
                m_toldPosition = next->position;
                emit songBegins(next->title, next->songStarts);
                continue;
            }
            next = m_buffer->titleMarkFrom(m_position + 1);
        }
        if (done >= limit)
            return true;
        if (!m_headers.isEmpty())
            emit audio(std::exchange(m_headers, QByteArray()));
        const qint64 size =
            std::min({settled, next ? next->position : settled, m_position + kPieceBytes}) - m_position;
        m_piece.resize(size);
        const qint64 got = m_buffer->read(m_position, m_piece.data(), size, 0, kNotCancelled);
        if (got <= 0) {
            // Overrun meanwhile (told at the top), or the disk failed to give the bytes: later, then.
            if (m_position < m_buffer->oldest())
                continue;
            break;
        }
        m_piece.resize(got);
        m_position += got;
        done += got;
        emit audio(m_piece);
    }
    if (!m_ended && m_buffer->finished() && m_position >= m_buffer->newest()) {
        m_ended = true;
        m_poll.stop();
        emit ended();
    }
    return false;
}

} // namespace platform::stream
