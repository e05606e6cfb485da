#pragma once
// libVLC fed from a time-shift buffer instead of opening the station itself: a media whose bytes are
// read from the buffer, starting at a position in it, through libVLC's media callbacks. The media can
// seek within what the buffer holds, so libVLC paces its reading by the sound it plays (reading no
// further ahead than its small cache) and can be paused; a read at the live end waits for the bytes
// to come.
//
// Threads: made and cancelled on the GUI thread; libVLC's input thread calls the callbacks, which may
// block in the buffer until bytes come, the buffer ends or cancel() wakes them.

#include "platform/stream/time-shift-buffer.h"

#include <atomic>
#include <cstdint>
#include <memory>

struct libvlc_instance_t;
struct libvlc_media_t;

namespace platform::media {

class BufferFeed {
public:
    // Reads `buffer` from `start` (or from where its sound decodes, just after, given the headers it
    // needs first); `size` is the whole stream's length in bytes (a file's), -1 for a live stream.
    BufferFeed(std::shared_ptr<stream::TimeShiftBuffer> buffer, qint64 start, qint64 size);

    // A new media reading from this feed (the caller releases it); the feed must outlive its playing.
    libvlc_media_t *makeMedia(libvlc_instance_t *engine);
    // Wakes a waiting read and makes every read after it fail: call before stopping libVLC, whose
    // stop waits for its input thread.
    void cancel();

    // Where the feed's sound begins in the buffer.
    qint64 start() const { return m_start; }
    const std::shared_ptr<stream::TimeShiftBuffer> &buffer() const { return m_buffer; }

private:
    static int Open(void *feed, void **data, std::uint64_t *size);
    static std::intptr_t ReadSome(void *feed, unsigned char *into, std::size_t size);
    static int Seek(void *feed, std::uint64_t offset);
    static void Close(void *feed);

    std::shared_ptr<stream::TimeShiftBuffer> m_buffer;
    QByteArray m_headers; // read before the buffer's bytes
    qint64 m_start;
    qint64 m_size;
    std::atomic<qint64> m_offset{0}; // in the headers and then the buffer from m_start
    std::atomic<bool> m_cancelled{false};
};

} // namespace platform::media
