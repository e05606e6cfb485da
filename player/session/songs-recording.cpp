#include "player/session/songs-recording.h"

#include "player/recording/song-recording.h"

#include <QFileInfo>
#include <QUrl>

namespace session {

namespace {

QString SizeText(qint64 bytes) {
    return bytes < 1024 * 1024 ? QStringLiteral("%1 KB").arg(bytes / 1024)
                               : QStringLiteral("%1 MB").arg(bytes / 1024.0 / 1024.0, 0, 'f', 2);
}

} // namespace

SongsRecording::SongsRecording(const QString &address, const QString &station, const QString &recordingFolder,
                               QObject *parent)
    : Recording(parent), m_recordingFolder(recordingFolder), m_date(QDate::currentDate()) {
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
    // The station's own name comes with its answer; until then its host says which it is.
    m_station = station.isEmpty() ? QUrl::fromUserInput(address).host() : station;
    m_songs = new recording::SongRecording(QUrl::fromUserInput(address), m_recordingFolder, station, this);
    m_songs->setDate(m_date);
    connect(m_songs, &recording::SongRecording::fileFinished, this, [this](const QString &path) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!m_madeIn.contains(folder))
            m_madeIn.append(folder);
    });
    connect(m_songs, &recording::SongRecording::finished, this, &SongsRecording::stationEnded);
}

void SongsRecording::stop() {
    if (m_songs)
        m_songs->stop();
}

void SongsRecording::followStation(const QString &address, const QString &station) {
    if (!m_songs || address == m_address)
        return;
    m_switching = true;
    m_songs->stop(); // the old station's last file closes, marked partial
    m_switching = false;
    record(address, station);
}

void SongsRecording::stationEnded(const QString &error) {
    m_songs->deleteLater();
    m_songs = nullptr;
    // A station left behind by a switch ends quietly; what went wrong with it is the old station's.
    if (!m_switching)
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
