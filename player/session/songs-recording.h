#pragma once
// Record in the song mode: the station the listener hears, its stream saved one file per song. A
// station the player reads itself (its stream engine) is recorded from the player's own stream, so the
// station counts one listener, beginning with the song heard from its first byte when the buffer still
// holds it; the recording follows the stream as it arrives (pausing or going back moves only what is
// heard), and ends when the station stops for good. A station libVLC reads itself (HLS and the like) is
// recorded over a connection of the recording's own. When the listener switches station, the old
// station's last file is closed (marked partial) and the new station goes on in its own folder.
//
// Threads: GUI thread.

#include "player/session/recording.h"

#include <QDate>

namespace platform::media {
class MediaPlayer;
}
namespace platform::stream {
struct StationStream;
}
namespace recording {
class SongRecordingBase;
class BufferSongRecording;
} // namespace recording

namespace session {

class SongsRecording : public Recording {
    Q_OBJECT
public:
    // Starts at once with the station at `address` named `station`, which `media` plays, into
    // `recordingFolder`.
    SongsRecording(platform::media::MediaPlayer &media, const QString &address, const QString &station,
                   const QString &recordingFolder, QObject *parent = nullptr);
    ~SongsRecording() override;

    void stop() override;
    void followStation(const QString &address, const QString &station) override;
    void stationStopped() override;
    QString progress() const override;
    QStringList madeIn() const override { return m_madeIn; }

    // For tests: the date that names the folders.
    void setDate(const QDate &date);

private:
    void record(const QString &address, const QString &station);
    // Where the station's songs come from, once that is known.
    void readPlayerStream(const platform::stream::StationStream &stream);
    void readOwnConnection();
    void adopt(recording::SongRecordingBase *songs);
    void streamBegan();
    void mediaStatusChange();
    void stationEnded(const QString &error);
    void end(const QString &error);

    platform::media::MediaPlayer &m_media;
    QString m_recordingFolder;
    QString m_address;
    QString m_station;     // as the help line names it
    QString m_stationName; // as the listener's list names it (may be empty)
    QDate m_date;
    recording::SongRecordingBase *m_songs = nullptr;
    recording::BufferSongRecording *m_fromPlayer = nullptr; // m_songs, when it reads the player's stream
    QStringList m_madeIn;
    bool m_switching = false;
    bool m_over = false;
};

} // namespace session
