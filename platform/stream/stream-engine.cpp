#include "platform/stream/stream-engine.h"

#include "platform/http/stream-reader.h"
#include "platform/stream/buffer-file.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace platform::stream {

namespace {

// Sound again after a drop once this much audio came over a connection that lasted this long: a
// server that answers and closes at once, however much it sent, is still away, and asking it again
// at once would only hammer it.
constexpr qint64 kSoundAgainBytes = 16000;
constexpr qint64 kSoundAgainMs = 10000;
// The byte rate assumed for the buffer's size while the server states none: 320 kbit/s, the most an
// MP3 stream sends, so a slower stream keeps at least the minutes asked for.
constexpr qint64 kAssumedByteRate = 40000;
// Room left to everything else on the disk that holds the buffer.
constexpr qint64 kDiskReserveBytes = 256LL * 1024 * 1024;
// The least a buffer on disk holds (a minute of a 128 kbit/s stream), however full the disk: a disk
// that cannot take it fails the writes, and the buffer goes on in memory.
constexpr qint64 kMinimumBufferBytes = 1024 * 1024;

void RemoveStaleFilesOnce(const QString &folder) {
    static const bool done = (RemoveStaleBufferFiles(folder), true);
    Q_UNUSED(done);
}

} // namespace

StreamEngine::StreamEngine(QObject *parent) : QObject(parent) {}

StreamEngine::~StreamEngine() { stop(); }

bool StreamEngine::Reads(const QString &address) {
    const QUrl url(address);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void StreamEngine::setTimeShiftMinutes(int minutes) { m_minutes = std::clamp(minutes, 1, kMaxTimeShiftMinutes); }

qint64 StreamEngine::fileLength() const { return m_fileLength; }

qint64 StreamEngine::statedByteRate() const { return m_statedByteRate; }

bool StreamEngine::timeShiftOnDisk() const { return m_buffer && !m_buffer->filePath().isEmpty(); }

std::optional<StationStream> StreamEngine::stationStream() const {
    if (!m_sounded || !m_buffer)
        return std::nullopt;
    return StationStream{m_url.toString(), m_contentType, m_stationName, m_buffer, m_buffer->oldest()};
}

void StreamEngine::open(const QUrl &url, int silenceLimitMs) {
    stop();
    m_url = url;
    m_silenceLimitMs = silenceLimitMs;
    m_contentType.clear();
    m_stationName.clear();
    m_fileLength = -1;
    m_statedByteRate = 0;
    m_sounded = false;
    connectToStation();
}

void StreamEngine::stop() {
    closeReader();
    m_demux.reset();
    if (m_buffer)
        m_buffer->finish();
    m_buffer.reset();
    m_retried = false;
}

void StreamEngine::closeReader() {
    if (m_reader == nullptr)
        return;
    m_reader->disconnect(this);
    m_reader->deleteLater();
    m_reader = nullptr;
}

void StreamEngine::connectToStation() {
    m_reader = new http::StreamReader(m_url, m_silenceLimitMs, this);
    connect(m_reader, &http::StreamReader::started, this,
            [this](const http::ResponseHead &head) { started(head); });
    connect(m_reader, &http::StreamReader::received, this, &StreamEngine::received);
    connect(m_reader, &http::StreamReader::ended, this, &StreamEngine::ended);
}

qint64 StreamEngine::bufferCapacity(const QString &folder, qint64 statedByteRate) const {
    const qint64 rate = statedByteRate > 0 ? statedByteRate : kAssumedByteRate;
    const qint64 wanted = rate * 60 * m_minutes;
    const QStorageInfo disk(folder);
    if (!disk.isValid())
        return wanted; // a folder that cannot be made: the buffer goes to memory anyway
    return std::max(std::min(wanted, disk.bytesAvailable() - kDiskReserveBytes), kMinimumBufferBytes);
}

void StreamEngine::started(const http::ResponseHead &head) {
    m_demux = std::make_unique<StreamDemux>(head);
    if (!m_demux->error().isEmpty())
        return fail(m_demux->error());
    m_titled = false;
    m_connectionAudio = 0;
    m_connected.start();
    if (m_buffer) {
        // Back after a drop: only the same kind of sound may go on where the last left off.
        m_connectionStart = m_buffer->newest();
        m_buffer->streamRestarts();
        if (m_sounded && m_demux->contentType() != m_contentType)
            return fail(QStringLiteral("after reconnecting, the station sent %1 instead of %2")
                            .arg(QString::fromLatin1(m_demux->contentType()), QString::fromLatin1(m_contentType)));
        holdTitles(true);
    }
}

void StreamEngine::holdTitles(bool hold) {
    // Only a stream with metadata blocks names a title, in the first block at the latest.
    hold = hold && m_demux && m_demux->metaInterval() > 0;
    if (!m_buffer || hold == m_titlesHeld)
        return;
    m_titlesHeld = hold;
    if (hold)
        m_buffer->holdTitlesFrom(m_connectionStart);
    else
        m_buffer->releaseTitles();
}

void StreamEngine::audio(QByteArrayView bytes) {
    if (!m_buffer) {
        const QString folder = BufferFolder();
        QDir().mkpath(folder); // so that its disk can be measured
        RemoveStaleFilesOnce(folder);
        QString error;
        m_buffer = TimeShiftBuffer::Make(folder, bufferCapacity(folder, m_demux->statedByteRate()), &error);
        m_connectionStart = 0;
        m_titlesHeld = false;
        holdTitles(true);
        if (!error.isEmpty())
            emit timeShiftUnavailable(QStringLiteral("The time-shift buffer cannot be kept on disk (%1); the "
                                                     "station plays on live, without pausing or going back.")
                                          .arg(error));
    }
    const QString error = m_buffer->append(bytes);
    if (!error.isEmpty())
        emit timeShiftUnavailable(error);
    if (m_buffer->newest() - m_connectionStart >= kSoundAgainBytes && m_connected.hasExpired(kSoundAgainMs))
        m_retried = false;
    // Audio past the first block: that block named no title.
    m_connectionAudio += bytes.size();
    if (m_connectionAudio > m_demux->metaInterval())
        holdTitles(false);
}

void StreamEngine::title(const QString &title) {
    // The title a connection names first is the song already playing when it began.
    if (m_buffer)
        m_buffer->markTitle(m_titled ? m_buffer->newest() : m_connectionStart, title, m_titled);
    m_titled = true;
    holdTitles(false);
}

void StreamEngine::received(const QByteArray &bytes) {
    if (!m_demux)
        return;
    const ReplyKind before = m_demux->kind();
    m_demux->feed(
        bytes, [this](QByteArrayView piece) { audio(piece); }, [this](const QString &named) { title(named); });
    if (!m_demux->error().isEmpty())
        return fail(m_demux->error());
    if (before == ReplyKind::Undecided && m_demux->kind() != ReplyKind::Undecided)
        decided();
}

void StreamEngine::decided() {
    const ReplyKind kind = m_demux->kind();
    if (m_sounded) {
        // A reconnection: it was sound before and must be sound again.
        if (kind != ReplyKind::Sound)
            fail(QStringLiteral("after reconnecting, the station no longer sends sound"));
        return;
    }
    if (kind == ReplyKind::Sound) {
        if (!m_buffer)
            return fail(QStringLiteral("\"%1\" sent no sound").arg(m_url.toString()));
        m_contentType = m_demux->contentType();
        m_stationName = m_demux->stationName();
        m_fileLength = m_demux->isFile() ? m_demux->contentLength() : -1;
        m_statedByteRate = m_demux->statedByteRate();
        m_sounded = true;
        emit sound();
        return;
    }
    const bool playlist = kind == ReplyKind::Playlist;
    stop();
    emit elsewhere(playlist);
}

void StreamEngine::ended(const QString &reason) {
    closeReader();
    holdTitles(false);
    if (m_demux && m_demux->kind() == ReplyKind::Undecided) {
        m_demux->end([this](QByteArrayView piece) { audio(piece); }, [this](const QString &named) { title(named); });
        if (!m_demux->error().isEmpty())
            return fail(m_demux->error());
        if (m_demux->kind() != ReplyKind::Undecided) {
            const bool reconnection = m_sounded;
            decided();
            if (!m_sounded || (reconnection && m_demux == nullptr))
                return;
        }
    }
    if (!m_sounded)
        return fail(QStringLiteral("\"%1\" sent no sound: %2").arg(m_url.toString(), reason));
    if (m_fileLength >= 0 || m_retried) {
        m_buffer->finish();
        return;
    }
    m_retried = true;
    connectToStation();
}

void StreamEngine::fail(const QString &reason) {
    stop();
    emit failed(reason.endsWith(u'.') ? reason : reason + u'.');
}

} // namespace platform::stream
