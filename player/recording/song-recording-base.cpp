/*
 * Shared part of song recordings: it settles the station name, makes the per-station folder named
 * with the start day, creates a SongRecorder there, reports its current file, and ends once by
 * finishing the recorder, announcing newly closed files, then emitting finished. It also words the
 * errors for answers that are not sound or whose type changed.
 */
#include "player/recording/song-recording-base.h"

#include "player/recording/song-file-name.h"

#include <QDir>

namespace recording {

namespace {

// Cut to 80 bytes and read as Latin-1.
QString TypeText(const QByteArray &contentType) {
    return contentType.isEmpty() ? QStringLiteral("no Content-Type")
                                 : QString::fromLatin1(contentType.left(80));
}

} // namespace

QString NotSoundText(const QString &address, const QByteArray &contentType) {
    return QStringLiteral("%1 sent %2, not a sound stream.").arg(address, TypeText(contentType));
}

QString ChangedSoundText(const QString &address, const QByteArray &contentType, const QByteArray &before) {
    return QStringLiteral("After the connection dropped, %1 sent %2 instead of %3. The recording has ended.")
        .arg(address, TypeText(contentType), TypeText(before));
}

SongRecordingBase::SongRecordingBase(const QString &recordingFolder, const QString &station, QObject *parent)
    : QObject(parent), m_recordingFolder(recordingFolder), m_station(station), m_date(QDate::currentDate()) {}

SongRecordingBase::~SongRecordingBase() = default;

QString SongRecordingBase::currentFile() const { return m_recorder ? m_recorder->currentFile() : QString(); }

qint64 SongRecordingBase::currentSize() const { return m_recorder ? m_recorder->currentSize() : 0; }

QString SongRecordingBase::beginFiles(const QString &extension, const QString &stationName,
                                      const QString &host, bool titled) {
    if (m_station.isEmpty())
        m_station = stationName;
    if (m_station.isEmpty())
        m_station = host;
    m_folder = QDir(m_recordingFolder).filePath(SongFolderName(m_station, m_date));
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("The folder %1 cannot be created.").arg(m_folder);
    // The recorder gets the resolved station and the day folder.
    m_recorder = std::make_unique<SongRecorder>(m_folder, m_station, extension, titled);
    return QString();
}

void SongRecordingBase::end(const QString &error) {
    if (m_ended)
        return;
    m_ended = true;
    // Reading stops before the recorder's last file is closed.
    endReading();
    QString result = error;
    if (m_recorder) {
        const QString closing = m_recorder->finish();
        // A caller's error wins over one from closing the last file.
        if (result.isEmpty())
            result = closing;
        announceFinishedFiles();
    }
    emit finished(result);
}

void SongRecordingBase::announceFinishedFiles() {
    // m_announced counts files already announced, so each is emitted once; with three finished and
    // two announced, only the third is.
    const QStringList &files = m_recorder->finishedFiles();
    for (; m_announced < files.size(); ++m_announced)
        emit fileFinished(files.at(m_announced));
}

} // namespace recording
