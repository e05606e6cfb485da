#pragma once
// What a recording of a station's songs has whatever it reads the stream from: the folder
// "Recorded_<station>_<ddmmyy>" in the recording folder, the recorder that writes one file per song
// into it, the files announced as they are complete, and the end told once.
//
// Threads: the thread that makes it; everything comes through its event loop.

#include "player/recording/song-recorder.h"

#include <QDate>
#include <QObject>
#include <memory>

namespace recording {

class SongRecordingBase : public QObject {
    Q_OBJECT
public:
    ~SongRecordingBase() override;

    // Ends the recording: the last file is closed and marked partial, then `finished` comes.
    virtual void stop() = 0;

    // The file being written and its size so far; empty before the first one.
    QString currentFile() const;
    qint64 currentSize() const;
    // The folder the files go to; empty until the station has answered.
    QString folder() const { return m_folder; }

    // For tests: the date that names the folder.
    void setDate(const QDate &date) { m_date = date; }

signals:
    // A song's file is complete (its full path).
    void fileFinished(const QString &path);
    // Once, as the last signal: empty `error` after stop(), else why the recording ended.
    void finished(const QString &error);

protected:
    // `station` names the folder and goes into the files' tags; when it is empty the name the station
    // gives itself is taken, else the address's host.
    SongRecordingBase(const QString &recordingFolder, const QString &station, QObject *parent);

    // Makes the folder and the recorder once the station has answered with sound of `extension`,
    // calling itself `stationName` (may be empty) at `host`; `titled` as SongRecorder takes it. Empty,
    // or why the files cannot be made.
    QString beginFiles(const QString &extension, const QString &stationName, const QString &host,
                       bool titled);
    // Null until beginFiles().
    SongRecorder *recorder() const { return m_recorder.get(); }
    // Closes the last file and tells `finished` (with `error`, else what closing met), once; the
    // stream read is let go first (endReading()).
    void end(const QString &error);
    bool ended() const { return m_ended; }
    void announceFinishedFiles();

    // The reading stops for good: no more bytes may come.
    virtual void endReading() = 0;

private:
    QString m_recordingFolder;
    QString m_station;
    QString m_folder;
    QDate m_date;
    std::unique_ptr<SongRecorder> m_recorder;
    qsizetype m_announced = 0;
    bool m_ended = false;
};

// Why a recording ends when the station at `address` answers with `contentType`, which is not sound;
// and when it comes back with another kind of sound than the `before` it sent.
QString NotSoundText(const QString &address, const QByteArray &contentType);
QString ChangedSoundText(const QString &address, const QByteArray &contentType, const QByteArray &before);

} // namespace recording
