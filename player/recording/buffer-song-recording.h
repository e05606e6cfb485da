#pragma once
// Recording a station's songs from the stream the player reads itself (the stream engine's time-shift
// buffer), so the station sees one listener: no connection of its own. It reads the stream as it
// arrives, whatever the listener hears (a pause or going back moves the listener, not the recording),
// and begins with the song heard when it starts, from that song's first byte when the buffer still
// holds it. The station's next streams (back after a drop, played again after a stop) go on into the
// same folder; the song a gap cut is marked partial.
//
// Threads: the thread that makes it (the window's); everything comes through its event loop.

#include "platform/stream/station-stream.h"
#include "player/recording/song-recording-base.h"

namespace platform::stream {
class StreamTap;
}

namespace recording {

class BufferSongRecording : public SongRecordingBase {
    Q_OBJECT
public:
    // Waits for the first stream to follow(); `station` as SongRecordingBase takes it.
    BufferSongRecording(const QString &recordingFolder, const QString &station, QObject *parent = nullptr);
    ~BufferSongRecording() override;

    // Reads `stream`: the first one from the start of the song heard, the next ones (the station's stream
    // again, once the one before has ended) from their first byte.
    void follow(const platform::stream::StationStream &stream);
    // Saves what the stream holds so far, then ends as SongRecordingBase::stop() says.
    void stop() override;

private:
    void endReading() override;
    // What the recorder said: empty, or the recording ends with it.
    void check(const QString &error);

    platform::stream::StreamTap *m_tap = nullptr;
    QByteArray m_contentType; // of the first stream: what the files hold
};

} // namespace recording
