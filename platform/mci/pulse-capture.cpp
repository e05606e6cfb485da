/*
 * Records a PulseAudio source into an open file through libpulse's threaded main loop. start()
 * builds the loop, context and stream under the loop's lock and waits for each to be ready; from
 * then on StreamRead, on the loop's thread, appends samples to the file until the byte limit, a
 * failure or stop(). m_running is shared by both threads: it is set before the stream connects,
 * and it is cleared by fail(), by append() at the limit and by stop(). stop() first waits for what
 * the server still holds and only then tears the objects down.
 */
#include "platform/mci/pulse-capture.h"

#include "platform/mci/pulse-library.h"

#include <pulse/timeval.h>

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <unistd.h>

namespace platform::mci {

namespace {

// Any width other than 8, 24 or 32 bits is recorded as signed 16-bit.
pa_sample_format_t SampleFormat(int bitsPerSample) {
    switch (bitsPerSample) {
    case 8:
        return PA_SAMPLE_U8;
    case 24:
        return PA_SAMPLE_S24LE;
    case 32:
        return PA_SAMPLE_S32LE;
    default:
        return PA_SAMPLE_S16LE;
    }
}

// libpulse's functions, once start() has found the library.
const PulseLibrary &Lib() { return *Pulse(); }

// Writes all of `length` bytes; false on any error (a full disk among them).
bool WriteAll(int fd, const char *data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        // A write broken by a signal is tried again; a write of zero bytes counts as an error.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

PulseCapture::~PulseCapture() { stop(); }

// The stream is connected before the call returns; an empty text means recording has begun.
QString PulseCapture::start(const QString &source, const WaveFormat &format, int fd, std::int64_t bytesSoFar,
                            std::int64_t limitBytes, bool *serverUnreachable) {
    // A second start first ends the recording before it.
    stop();
    *serverUnreachable = true;
    m_fd = fd;
    m_bytes = bytesSoFar;
    m_limit = limitBytes;
    m_bytesPerSec = format.bytesPerSec();
    m_failure = Failure::None;
    // Unsigned 8-bit samples are silent at their middle value.
    m_silence.fill(format.bitsPerSample == 8 ? char(0x80) : char(0));
    // Writes then follow the bytesSoFar already in the file, and a resumed recording goes on after
    // them.
    if (::lseek(fd, 0, SEEK_END) < 0)
        return QStringLiteral("the recording file cannot be appended to");

    if (Pulse() == nullptr)
        return QStringLiteral("the sound library cannot start");
    m_loop = Lib().threaded_mainloop_new();
    if (m_loop == nullptr || Lib().threaded_mainloop_start(m_loop) < 0) {
        stop();
        return QStringLiteral("the sound library cannot start");
    }
    // The lock is held for the whole setup; the callbacks run on the loop's thread, and
    // waitUntilReady lets the lock go while it waits.
    Lib().threaded_mainloop_lock(m_loop);
    m_context = Lib().context_new(Lib().threaded_mainloop_get_api(m_loop), "Tunelark");
    QString error;
    if (m_context == nullptr) {
        error = QStringLiteral("the sound library cannot start");
    } else {
        Lib().context_set_state_callback(m_context, &PulseCapture::ContextState, this);
        if (Lib().context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0 ||
            !waitUntilReady(false))
            error = QString::fromUtf8(Lib().strerror(Lib().context_errno(m_context)));
    }
    if (error.isEmpty()) {
        *serverUnreachable = false;
        const pa_sample_spec sampleFormat{SampleFormat(format.bitsPerSample),
                                          static_cast<std::uint32_t>(format.samplesPerSec),
                                          static_cast<std::uint8_t>(format.channels)};
        m_stream = Lib().stream_new(m_context, "Recording", &sampleFormat, nullptr);
        pa_buffer_attr buffer{};
        // -1 lets the server choose the most it buffers.
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        // About 50 ms a fragment: the recorded length follows the sound closely.
        buffer.fragsize = static_cast<std::uint32_t>(std::max<std::int64_t>(format.bytesPerSec() / 20, 1));
        // With no source given, the default sink's monitor is recorded: what the machine is
        // playing.
        const QByteArray device = source.isEmpty() ? QByteArray("@DEFAULT_MONITOR@") : source.toUtf8();
        if (m_stream != nullptr) {
            Lib().stream_set_state_callback(m_stream, &PulseCapture::StreamState, this);
            Lib().stream_set_read_callback(m_stream, &PulseCapture::StreamRead, this);
        }
        // Set before the connect, so samples that come as soon as the stream is up are kept.
        m_running = true;
        // With this flag the server fits its latency to fragsize.
        const pa_stream_flags_t flags = PA_STREAM_ADJUST_LATENCY;
        if (m_stream == nullptr ||
            Lib().stream_connect_record(m_stream, device.constData(), &buffer, flags) < 0 ||
            !waitUntilReady(true))
            error = QString::fromUtf8(Lib().strerror(Lib().context_errno(m_context)));
    }
    Lib().threaded_mainloop_unlock(m_loop);
    if (!error.isEmpty()) {
        stop();
        // A callback may have set a failure during the failed start; the returned text is its only
        // report.
        m_failure = Failure::None;
    }
    return error;
}

// The sound server holds what the source recorded last (its latency, up to seconds for an idle
// sink's monitor); stopping at once would cut that from the end of the recording.
void PulseCapture::collectWhatIsOnItsWay() {
    Lib().threaded_mainloop_lock(m_loop);
    pa_operation *update = Lib().stream_update_timing_info(
        m_stream,
        [](pa_stream *, int, void *loop) {
            Lib().threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0);
        },
        m_loop);
    // The callback signals the loop, which wakes this wait; the loop's lock is released while it
    // waits.
    while (update != nullptr && Lib().operation_get_state(update) == PA_OPERATION_RUNNING)
        Lib().threaded_mainloop_wait(m_loop);
    if (update != nullptr)
        Lib().operation_unref(update);
    pa_usec_t latency = 0;
    int negative = 0;
    const bool known = Lib().stream_get_latency(m_stream, &latency, &negative) == 0 && negative == 0;
    Lib().threaded_mainloop_unlock(m_loop);
    if (!known)
        return;
    constexpr pa_usec_t kLongestWait = 3 * PA_USEC_PER_SEC;
    // The wait is capped at 3 s: a latency of 2 s at 176400 bytes a second waits for 352800 more
    // bytes, for 2.25 s at most.
    const std::int64_t target = m_bytes + std::int64_t(std::min(latency, kLongestWait)) * m_bytesPerSec /
                                              std::int64_t(PA_USEC_PER_SEC);
    QDeadlineTimer deadline(std::chrono::microseconds(std::min(latency, kLongestWait)) +
                            std::chrono::milliseconds(250));
    // Polls on the caller's thread while the loop's thread appends; it ends early when recording
    // stops at the limit or on a failure.
    while (m_running && m_bytes < target && !deadline.hasExpired())
        QThread::msleep(10);
}

// Runs with the loop locked; the state callbacks signal each change.
bool PulseCapture::waitUntilReady(bool forStream) {
    for (;;) {
        if (forStream) {
            const pa_stream_state_t state = Lib().stream_get_state(m_stream);
            if (state == PA_STREAM_READY)
                return true;
            if (!PA_STREAM_IS_GOOD(state))
                return false;
        } else {
            const pa_context_state_t state = Lib().context_get_state(m_context);
            if (state == PA_CONTEXT_READY)
                return true;
            if (!PA_CONTEXT_IS_GOOD(state))
                return false;
        }
        // Releases the loop's lock until a state callback signals.
        Lib().threaded_mainloop_wait(m_loop);
    }
}

void PulseCapture::stop() {
    // Only a running recording collects its tail.
    if (m_loop != nullptr && m_running)
        collectWhatIsOnItsWay();
    // Cleared before teardown, so no read that comes later writes to the file.
    m_running = false;
    if (m_loop == nullptr)
        return;
    Lib().threaded_mainloop_lock(m_loop);
    if (m_stream != nullptr) {
        // The callbacks are taken away before the disconnect, so none reaches this object after
        // it.
        Lib().stream_set_read_callback(m_stream, nullptr, nullptr);
        Lib().stream_set_state_callback(m_stream, nullptr, nullptr);
        Lib().stream_disconnect(m_stream);
        Lib().stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context != nullptr) {
        Lib().context_set_state_callback(m_context, nullptr, nullptr);
        Lib().context_disconnect(m_context);
        Lib().context_unref(m_context);
        m_context = nullptr;
    }
    // The loop's thread is stopped only after the lock is released, as libpulse requires.
    Lib().threaded_mainloop_unlock(m_loop);
    Lib().threaded_mainloop_stop(m_loop);
    Lib().threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}

// Runs on the loop's thread. A context that goes bad while recording is a sound-server failure;
// every change wakes a waiting start().
void PulseCapture::ContextState(pa_context *context, void *self) {
    auto *capture = static_cast<PulseCapture *>(self);
    if (!PA_CONTEXT_IS_GOOD(Lib().context_get_state(context)))
        capture->fail(Failure::SoundServer);
    Lib().threaded_mainloop_signal(capture->m_loop, 0);
}

void PulseCapture::StreamState(pa_stream *stream, void *self) {
    auto *capture = static_cast<PulseCapture *>(self);
    if (!PA_STREAM_IS_GOOD(Lib().stream_get_state(stream)))
        capture->fail(Failure::SoundServer);
    Lib().threaded_mainloop_signal(capture->m_loop, 0);
}

// Drains all that is readable at once; the size libpulse passes is not used.
void PulseCapture::StreamRead(pa_stream *stream, std::size_t, void *self) {
    auto *capture = static_cast<PulseCapture *>(self);
    while (Lib().stream_readable_size(stream) > 0) {
        const void *data = nullptr;
        std::size_t length = 0;
        if (Lib().stream_peek(stream, &data, &length) < 0) {
            capture->fail(Failure::SoundServer);
            return;
        }
        // Nothing was left to read.
        if (length == 0)
            return;
        // Each fragment is dropped even after recording stops, so the server's buffer does not
        // fill.
        if (capture->m_running)
            capture->append(data, length);
        Lib().stream_drop(stream);
    }
}

// exchange makes the first failure the one kept when both threads fail together.
void PulseCapture::fail(Failure failure) {
    // Only a failure while recording counts; stop() and a failed start() report their own way.
    if (m_running.exchange(false))
        m_failure = failure;
}

void PulseCapture::append(const void *data, std::size_t length) {
    // Limit 1000, 900 written, 300 given: only 100 are written, and at 1000 recording stops.
    const std::int64_t room = m_limit - m_bytes;
    const std::size_t part = static_cast<std::size_t>(std::min<std::int64_t>(room, std::int64_t(length)));
    bool written = true;
    if (data != nullptr) {
        written = WriteAll(m_fd, static_cast<const char *>(data), part);
    } else {
        // A hole in the stream (lost data) is kept as silence, so what follows stays in time.
        for (std::size_t done = 0; written && done < part; done += m_silence.size())
            written = WriteAll(m_fd, m_silence.data(), std::min(m_silence.size(), part - done));
    }
    if (!written) {
        // What reached the disk before stays; the tail of a partial write is cut on save.
        fail(Failure::FileWrite);
        return;
    }
    m_bytes += std::int64_t(part);
    if (m_bytes >= m_limit)
        m_running = false;
}

} // namespace platform::mci
