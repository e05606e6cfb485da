#pragma once
// Recording a station's whole show into one file, "Recorded_<station>_<ddmmyy>_<hhmm>.<ext>" in the
// recording folder, as the station sends it (never re-encoded; the song titles of the stream are left
// out), for a set time. A dropped connection, or a station that cannot be reached, is tried again until
// the time is up, the file going on where it was, so the show holds no gap but the outage. MP3 files
// start with an ID3v2 tag naming the station and the time.
//
// Threads: the thread that makes it; everything comes through its event loop.

#include "platform/http/response-head.h"
#include "player/now-playing/reconnect-policy.h"
#include "player/recording/mp3-joins.h"

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace platform::http {
class StreamReader;
}
namespace platform::stream {
class IcyReader;
}

namespace recording {

// "Recorded_<station>_<ddmmyy>_<hhmm>.<ext>", the station's name made safe for a file name.
QString ShowFileName(const QString &station, const QDateTime &start, const QString &extension);

class ShowRecording : public QObject {
    Q_OBJECT
public:
    // Starts at once and ends after `durationMs`. `station` names the file and goes into its tag; when
    // it is empty the name the station gives itself (icy-name) is taken, else the address's host.
    ShowRecording(const QUrl &address, const QString &recordingFolder, const QString &station,
                  qint64 durationMs, QObject *parent = nullptr);
    ~ShowRecording() override;

    // Ends the recording now, as the end of its time would.
    void stop();

    // The file, a full path; empty until the station first sent sound.
    QString file() const { return m_file.fileName(); }

signals:
    // Something the listener should know while it goes on: a dropped connection, a station not reached.
    void notice(const QString &text);
    // Once, as the last signal: empty when the show was recorded to its end, else why it ended early or
    // why nothing could be recorded. The file so far stays.
    void finished(const QString &error);

private:
    void connectToStation();
    void started(const platform::http::ResponseHead &head);
    void received(const QByteArray &bytes);
    void dropped(const QString &reason);
    // Empty, or why the file cannot be made.
    QString openFile(const QString &extension, const QString &stationName);
    QString writeOut(QByteArrayView bytes);
    void end(const QString &error);

    QUrl m_address;
    QString m_folder;
    QString m_station;
    QDateTime m_start;
    QDateTime m_end;
    QTimer m_timer;
    platform::http::StreamReader *m_reader = nullptr;
    std::unique_ptr<platform::stream::IcyReader> m_icy;
    QString m_extension; // of the file, from the station's first sound
    qint64 m_audioSinceAnswer = 0;
    QString m_lastProblem; // why the station was last lost or not reached
    now_playing::ReconnectPolicy m_reconnect;
    QFile m_file;
    Mp3Joins m_joins; // for an MP3 stream
    bool m_ended = false;
};

} // namespace recording
