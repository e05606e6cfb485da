#pragma once
// Recording a station itself, one file per song: its stream is read over a connection of its own
// (asking for the song titles), split where the title changes and saved as the station sends it into
// "Recorded_<station>_<ddmmyy>" in the recording folder. A dropped connection is tried again as
// playback does (now_playing::ReconnectPolicy), going on with the current file when the station sends
// the same kind of sound again; the time limit starts afresh only once sound has come again.
//
// Threads: the thread that makes it (the window's, or the tool's); everything comes through its event
// loop.

#include "platform/http/response-head.h"
#include "platform/stream/icy-reader.h"
#include "player/now-playing/reconnect-policy.h"
#include "player/recording/song-recording-base.h"

#include <QUrl>
#include <memory>

namespace platform::http {
class StreamReader;
}

namespace recording {

class SongRecording : public SongRecordingBase {
    Q_OBJECT
public:
    // Starts at once. `station` names the folder and goes into the files' tags; when it is empty the
    // name the station gives itself (icy-name) is taken, else the address's host.
    SongRecording(const QUrl &address, const QString &recordingFolder, const QString &station,
                  QObject *parent = nullptr);
    ~SongRecording() override;

    void stop() override;

private:
    void connectToStation();
    void started(const platform::http::ResponseHead &head);
    void received(const QByteArray &bytes);
    void dropped(const QString &reason);
    void endReading() override;

    QUrl m_address;
    platform::http::StreamReader *m_reader = nullptr;
    std::unique_ptr<platform::stream::IcyReader> m_icy;
    QByteArray m_contentType;      // of the first answer: what the files hold
    qint64 m_audioSinceAnswer = 0; // audio bytes since the station last answered
    now_playing::ReconnectPolicy m_reconnect;
};

} // namespace recording
