/*
 * Feeds libVLC from a time-shift buffer through the callbacks of libvlc_media_new_callbacks. The
 * media's bytes are the stream headers from the resume point first, then the buffer's bytes from
 * m_start. m_offset counts across both parts: Open resets it, ReadSome advances it and Seek sets
 * it. cancel() makes a waiting buffer read give up, so libVLC's input thread can end.
 */
#include "platform/media/buffer-feed.h"

#include <vlc/vlc.h>

#include <cstring>
#include <limits>

namespace platform::media {

namespace {

// A read waits this long for bytes at most; a station silent for longer has been dropped by the
// engine by then, which ends the buffer.
constexpr int kReadWaitMs = 30000;

} // namespace

BufferFeed::BufferFeed(std::shared_ptr<stream::TimeShiftBuffer> buffer, qint64 start, qint64 size)
    : m_buffer(std::move(buffer)), m_size(size) {
    // The buffer may move the start to where the sound can be decoded from, and it hands back the
    // headers that must come before it.
    stream::OggHeaders::Resume resume = m_buffer->resumeAt(start);
    m_headers = std::move(resume.headers);
    m_start = resume.position;
}

libvlc_media_t *BufferFeed::makeMedia(libvlc_instance_t *engine) {
    // `this` is the opaque pointer each callback gets back.
    return libvlc_media_new_callbacks(engine, &BufferFeed::Open, &BufferFeed::ReadSome, &BufferFeed::Seek,
                                      &BufferFeed::Close, this);
}

void BufferFeed::cancel() {
    // The flag is set before waking, so a woken read sees it and does not wait again.
    m_cancelled = true;
    m_buffer->wakeReaders();
}

int BufferFeed::Open(void *feed, void **data, std::uint64_t *size) {
    auto *self = static_cast<BufferFeed *>(feed);
    *data = self;
    *size = self->m_size >= 0 ? static_cast<std::uint64_t>(self->m_headers.size() + self->m_size - self->m_start)
                              : std::numeric_limits<std::uint64_t>::max();
    self->m_offset = 0;
    return 0;
}

std::intptr_t BufferFeed::ReadSome(void *feed, unsigned char *into, std::size_t size) {
    auto *self = static_cast<BufferFeed *>(feed);
    const qint64 offset = self->m_offset;
    const qint64 headers = self->m_headers.size();
    qint64 got = 0;
    // A read that crosses the end of the headers returns only their last bytes: 200 header bytes,
    // offset 150 and a 100-byte request give 50.
    if (offset < headers) {
        got = std::min<qint64>(headers - offset, static_cast<qint64>(size));
        std::memcpy(into, self->m_headers.constData() + offset, got);
    } else {
        // Waits up to 30 s for bytes or for cancel; a result of zero or less goes back to libVLC
        // unchanged and leaves the offset as it was.
        got = self->m_buffer->read(self->m_start + offset - headers, reinterpret_cast<char *>(into),
                                   static_cast<qint64>(size), kReadWaitMs, self->m_cancelled);
    }
    if (got > 0)
        self->m_offset += got;
    return static_cast<std::intptr_t>(got);
}

int BufferFeed::Seek(void *feed, std::uint64_t offset) {
    auto *self = static_cast<BufferFeed *>(feed);
    const qint64 headers = self->m_headers.size();
    // Keeps m_start + offset from overflowing.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max() - self->m_start))
        return -1;
    const qint64 target = static_cast<qint64>(offset);
    const qint64 inBuffer = self->m_start + target - headers;
    // Any place in the headers may be sought; a place in the buffer must lie between its oldest
    // and newest bytes, otherwise -1 refuses the seek.
    if (target >= headers && (inBuffer < self->m_buffer->oldest() || inBuffer > self->m_buffer->newest()))
        return -1;
    self->m_offset = target;
    return 0;
}

// Nothing is freed: the feed belongs to its owner, not to libVLC.
void BufferFeed::Close(void *) {}

} // namespace platform::media
