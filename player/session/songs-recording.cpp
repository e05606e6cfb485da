#include "player/session/songs-recording.h"

#include "platform/media/media-player.h"
#include "platform/stream/stream-engine.h"
#include "player/recording/buffer-song-recording.h"
#include "player/recording/song-recording.h"

#include <QFileInfo>
#include <QUrl>

namespace session {

using platform::media::MediaPlayer;

namespace {

QString SizeText(qint64 bytes) {
    return bytes < 1024 * 1024 ? QStringLiteral("%1 KB").arg(bytes / 1024)
                               : QStringLiteral("%1 MB").arg(bytes / 1024.0 / 1024.0, 0, 'f', 2);
}

} // namespace

SongsRecording::SongsRecording(MediaPlayer &media, const QString &address, const QString &station,
                               const QString &recordingFolder, QObject *parent)
    : Recording(parent), m_media(media), m_recordingFolder(recordingFolder), m_date(QDate::currentDate()) {
    connect(&m_media, &MediaPlayer::StationStreamBegan, this, &SongsRecording::streamBegan);
    connect(&m_media, &MediaPlayer::StatusChange, this, &SongsRecording::mediaStatusChange);
    record(address, station);
}

SongsRecording::~SongsRecording() {
    if (m_songs)
        m_songs->disconnect(this);
}

void SongsRecording::setDate(const QDate &date) {
    m_date = date;
    if (m_songs)
        m_songs->setDate(date);
}

void SongsRecording::record(const QString &address, const QString &station) {
    m_address = address;
    m_stationName = station;
    // The station's own name comes with its answer; until then its host says which it is.
    m_station = station.isEmpty() ? QUrl::fromUserInput(address).host() : station;
    if (!platform::stream::StreamEngine::Reads(address))
        return readOwnConnection();
    if (const std::optional<platform::stream::StationStream> stream = m_media.stationStream())
        return readPlayerStream(*stream);
    // Until the player has it playing, it is not known who reads it.
    mediaStatusChange();
}

void SongsRecording::readPlayerStream(const platform::stream::StationStream &stream) {
    m_fromPlayer = new recording::BufferSongRecording(m_recordingFolder, m_stationName, this);
    adopt(m_fromPlayer);
    m_fromPlayer->follow(stream);
}

void SongsRecording::readOwnConnection() {
    adopt(
        new recording::SongRecording(QUrl::fromUserInput(m_address), m_recordingFolder, m_stationName, this));
}

void SongsRecording::adopt(recording::SongRecordingBase *songs) {
    m_songs = songs;
    m_songs->setDate(m_date);
    connect(m_songs, &recording::SongRecordingBase::fileFinished, this, [this](const QString &path) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!m_madeIn.contains(folder))
            m_madeIn.append(folder);
    });
    connect(m_songs, &recording::SongRecordingBase::finished, this, &SongsRecording::stationEnded);
}

void SongsRecording::streamBegan() {
    const std::optional<platform::stream::StationStream> stream = m_media.stationStream();
    if (!stream || m_over)
        return;
    if (m_fromPlayer)
        m_fromPlayer->follow(*stream);
    else if (!m_songs)
        readPlayerStream(*stream);
}

void SongsRecording::mediaStatusChange() {
    // Playing, and not from the stream engine: libVLC reads the station itself.
    if (!m_songs && !m_over && m_media.playState() == MediaPlayer::Playing && !m_media.stationStream())
        readOwnConnection();
}

void SongsRecording::stop() {
    if (m_songs)
        m_songs->stop();
    else
        end(QString()); // the station had not answered yet
}

void SongsRecording::followStation(const QString &address, const QString &station) {
    if (m_over || address == m_address)
        return;
    m_switching = true;
    if (m_songs)
        m_songs->stop(); // the old station's last file closes, marked partial
    m_switching = false;
    record(address, station);
}

void SongsRecording::stationStopped() {
    // The player's stream is over with the station; a connection of the recording's own goes on.
    if (m_songs && !m_fromPlayer)
        return;
    stop();
}

void SongsRecording::stationEnded(const QString &error) {
    m_songs->deleteLater();
    m_songs = nullptr;
    m_fromPlayer = nullptr;
    // A station left behind by a switch ends quietly; what went wrong with it is the old station's.
    if (!m_switching)
        end(error);
}

void SongsRecording::end(const QString &error) {
    if (m_over)
        return;
    m_over = true;
    m_media.disconnect(this);
    emit finished(error);
}

QString SongsRecording::progress() const {
    const QString file = m_songs ? m_songs->currentFile() : QString();
    if (file.isEmpty())
        return QStringLiteral("Recording..... [waiting for %1]").arg(m_station);
    return QStringLiteral("Recording..... [%1: %2 : %3]")
        .arg(m_station, QFileInfo(file).fileName(), SizeText(m_songs->currentSize()));
}

} // namespace session
