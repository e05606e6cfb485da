/*
 * Records a station by reading its stream over a connection of its own: ReadStation hands the
 * answer to started(), the bytes to received() and the end of the connection to dropped().
 * started() checks the icy-metaint interval and the kind of sound. On the first answer it has the
 * base make the folder and the recorder. received() splits the bytes through the IcyReader into
 * audio written to the recorder and metadata blocks that name the next song. dropped() lets the
 * reader go and, once something has been recorded, tries again after each delay the
 * ReconnectPolicy gives. Every failure goes through end(), which closes the last file once.
 */
#include "player/recording/song-recording.h"

#include "common/station-codec.h"
#include "platform/http/stream-reader.h"
#include "player/recording/song-file-name.h"
#include "player/recording/station-reader.h"

#include <QTimer>

namespace recording {

SongRecording::SongRecording(const QUrl &address, const QString &recordingFolder, const QString &station,
                             QObject *parent)
    : SongRecordingBase(recordingFolder, station, parent), m_address(address) {
    // Reading starts from the constructor; there is no separate start call.
    connectToStation();
}

SongRecording::~SongRecording() = default;

// stop() is end() with no error, so `finished` carries empty text.
void SongRecording::stop() { end(QString()); }

void SongRecording::connectToStation() {
    // Each call makes a new reader; dropped() and endReading() let the previous one go and null
    // m_reader, so only one reader is held at a time.
    m_reader = ReadStation(
        m_address, this, [this](const platform::http::ResponseHead &head) { started(head); },
        [this](const QByteArray &bytes) { received(bytes); },
        [this](const QString &reason) { dropped(reason); });
}

void SongRecording::started(const platform::http::ResponseHead &head) {
    const std::optional<qint64> interval =
        platform::stream::MetaIntervalFromHeader(head.header("icy-metaint"));
    // An icy-metaint the interval parser does not accept ends the recording at once. At most 40
    // bytes of the header go into the message.
    if (!interval)
        return end(QStringLiteral("%1 sent a malformed icy-metaint header (\"%2\").")
                       .arg(m_address.host(), QString::fromLatin1(head.header("icy-metaint").left(40))));
    const QByteArray contentType = head.header("Content-Type");
    const QString extension = ExtensionForContentType(contentType);
    // A recorder already made means this answer is a reconnect after a drop.
    if (recorder()) {
        // Back after a drop: the current file goes on only with the same kind of sound. A captive
        // portal's page or a fallback stream in another format ends the recording instead of being
        // written into the song.
        if (extension != ExtensionForContentType(m_contentType))
            return end(ChangedSoundText(m_address.toString(), contentType, m_contentType));
        // Each answer gets a fresh IcyReader, because the metadata interval counts from the start
        // of each new stream and the old reader's position would be wrong.
        m_icy = std::make_unique<platform::stream::IcyReader>(*interval);
        // Counts audio from this answer only, for the kSoundAgainBytes check in received().
        m_audioSinceAnswer = 0;
        return;
    }
    // An empty extension means the answer is no sound the files can hold. On a reconnect, the
    // comparison with m_contentType is made instead.
    if (extension.isEmpty())
        return end(NotSoundText(m_address.toString(), contentType));
    m_icy = std::make_unique<platform::stream::IcyReader>(*interval);
    // Kept so that every later answer is compared with the first one's kind of sound.
    m_contentType = contentType;
    // The station's own name is cut to 200 bytes before decoding and its whitespace squeezed; it
    // may end up empty.
    const QString named = common::TextFromRecordBytes(head.header("icy-name").left(200)).simplified();
    // The files are titled only when the interval is positive, that is when metadata blocks with
    // titles come between the audio.
    if (const QString error = beginFiles(extension, named, m_address.host(), *interval > 0); !error.isEmpty())
        return end(error);
}

void SongRecording::received(const QByteArray &bytes) {
    // Bytes that come before a good answer, with no IcyReader or no recorder yet, are dropped.
    if (!m_icy || !recorder())
        return;
    // Only the first failure is kept. Later audio and titles in the same chunk are then not
    // written, though the audio still counts toward m_audioSinceAnswer.
    QString error;
    m_icy->feed(
        bytes,
        [this, &error](QByteArrayView audio) {
            m_audioSinceAnswer += audio.size();
            if (error.isEmpty())
                error = recorder()->write(audio);
        },
        [this, &error](const QByteArray &block) {
            if (error.isEmpty())
                error = recorder()->songNamed(platform::stream::StreamTitleFromMetadata(block));
            // A metadata block may have closed a song's file, so the finished files are announced
            // as soon as each block is read.
            announceFinishedFiles();
        });
    if (!error.isEmpty())
        return end(error);
    // Example: if a reconnect brings 10000 audio bytes and then drops, the policy stays active and
    // its time limit runs on. Only after 16000 bytes since the answer does the drop series count
    // as over.
    if (m_reconnect.active() && m_audioSinceAnswer >= kSoundAgainBytes)
        m_reconnect.stop();
}

void SongRecording::dropped(const QString &reason) {
    // Read before m_icy is reset. A cut in the middle of a metadata block is reported as a
    // protocol error.
    const bool cutInsideBlock = m_icy && m_icy->insideMetadata();
    // deleteLater rather than delete, because this runs from the reader's own `ended` signal.
    m_reader->deleteLater();
    m_reader = nullptr;
    m_icy.reset();
    const QString why =
        cutInsideBlock ? QStringLiteral("%1 in the middle of a metadata block, a protocol error").arg(reason)
                       : reason;
    // Nothing was recorded yet: the address itself does not work.
    if (!recorder())
        return end(QStringLiteral("Recording %1 failed: %2.").arg(m_address.toString(), why));
    // The policy is started only at the first drop of a series. Later drops reuse it, so its
    // delays advance and its limit keeps counting.
    if (!m_reconnect.active())
        m_reconnect.start();
    const std::optional<int> delay = m_reconnect.nextDelayMs();
    if (!delay)
        return end(QStringLiteral("The station went away: %1. The recording has ended.").arg(why));
    // The wait is tied to this object. The ended() check skips the reconnect when stop() or an
    // error ended the recording during the wait.
    QTimer::singleShot(*delay, this, [this] {
        if (!ended())
            connectToStation();
    });
}

void SongRecording::endReading() {
    // The reader may already be gone after a drop.
    if (!m_reader)
        return;
    // Disconnecting first means the reader's later signals no longer reach received() or
    // dropped().
    m_reader->disconnect(this);
    m_reader->deleteLater();
    m_reader = nullptr;
}

} // namespace recording
