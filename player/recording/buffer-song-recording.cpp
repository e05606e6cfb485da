/*
 * Drives one recording from successive station streams through a platform::stream::StreamTap. The
 * tap follows a stream's buffer and passes its song starts, audio and gaps to the recorder that
 * the base class owns. follow() drains and drops the previous tap, checks or sets the content
 * type, and attaches a new tap. The first stream also opens the files and starts at the beginning
 * of the song heard. Any non-empty text from the recorder ends the recording through check().
 */
#include "player/recording/buffer-song-recording.h"

#include "platform/stream/stream-tap.h"
#include "player/recording/song-file-name.h"

#include <QUrl>

namespace recording {

using platform::stream::StreamTap;

BufferSongRecording::BufferSongRecording(const QString &recordingFolder, const QString &station,
                                         QObject *parent)
    : SongRecordingBase(recordingFolder, station, parent) {}

BufferSongRecording::~BufferSongRecording() = default;

void BufferSongRecording::follow(const platform::stream::StationStream &stream) {
    if (ended())
        return;
    // The stream before has ended by now (the engine finishes a buffer before it begins the next):
    // what it still holds comes first.
    if (m_tap)
        m_tap->readAll();
    endReading();
    // Draining the old tap writes through the recorder, and a failed write may already have ended
    // the recording.
    if (ended())
        return;
    const QString extension = ExtensionForContentType(stream.contentType);
    qint64 from = stream.buffer->oldest();
    if (recorder()) {
        if (extension != ExtensionForContentType(m_contentType))
            return end(ChangedSoundText(stream.address, stream.contentType, m_contentType));
        // A later stream goes on into the same files, so the gap between the two streams is
        // reported as lost bytes.
        recorder()->bytesLost();
    } else {
        if (extension.isEmpty())
            return end(NotSoundText(stream.address, stream.contentType));
        m_contentType = stream.contentType;
        if (const QString error =
                beginFiles(extension, stream.stationName, QUrl(stream.address).host(), false);
            !error.isEmpty())
            return end(error);
        from = StreamTap::SongStartBefore(*stream.buffer, stream.heard);
    }
    m_tap = new StreamTap(stream.buffer, from, this);
    connect(m_tap, &StreamTap::songBegins, this, [this](const QString &title, bool fromItsStart) {
        check(recorder()->songBegins(title, fromItsStart));
        announceFinishedFiles();
    });
    connect(m_tap, &StreamTap::audio, this,
            [this](const QByteArray &audio) { check(recorder()->write(audio)); });
    connect(m_tap, &StreamTap::bytesLost, this, [this] { recorder()->bytesLost(); });
    connect(m_tap, &StreamTap::ended, this, &BufferSongRecording::endReading);
}

void BufferSongRecording::stop() {
    if (m_tap)
        m_tap->readAll();
    end(QString());
}

void BufferSongRecording::check(const QString &error) {
    if (!error.isEmpty())
        end(error);
}

void BufferSongRecording::endReading() {
    if (!m_tap)
        return;
    // Disconnecting first stops a tap that is only scheduled for deletion from delivering more
    // signals to this recording.
    m_tap->disconnect(this);
    m_tap->deleteLater();
    m_tap = nullptr;
}

} // namespace recording
