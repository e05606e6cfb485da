#pragma once
// Record in the song mode: the station the listener hears, its stream saved one file per song. When
// the listener switches station, the old station's last file is closed (marked partial) and the new
// station goes on in its own folder.
//
// Threads: GUI thread.

#include "player/session/recording.h"

#include <QDate>

namespace recording {
class SongRecording;
}

namespace session {

class SongsRecording : public Recording {
    Q_OBJECT
public:
    // Starts at once with the station at `address` named `station`, into `recordingFolder`.
    SongsRecording(const QString &address, const QString &station, const QString &recordingFolder,
                   QObject *parent = nullptr);
    ~SongsRecording() override;

    void stop() override;
    void followStation(const QString &address, const QString &station) override;
    QString progress() const override;
    QStringList madeIn() const override { return m_madeIn; }

    // For tests: the date that names the folders.
    void setDate(const QDate &date);

private:
    void record(const QString &address, const QString &station);
    void stationEnded(const QString &error);

    QString m_recordingFolder;
    QString m_address;
    QString m_station;
    QDate m_date;
    recording::SongRecording *m_songs = nullptr;
    QStringList m_madeIn;
    bool m_switching = false;
};

} // namespace session
