#pragma once
// The stream engine: one connection per station, ours. It opens an HTTP(S) address once, asking for
// song titles (platform::http::StreamReader), tells what the reply is, and for sound writes the audio
// into a time-shift buffer with each title at the position its song starts, which the media player
// plays from. A live stream that drops is asked for once more at once, under the player, while the
// buffer still plays; a drop of that connection before it brought ten seconds of sound ends the
// stream, and the player's own reconnect policy takes over once what the buffer held has been heard.
// A file (a Content-Length and no ICY header) plays once and ends.
//
// Threads: the thread that makes it, through its event loop; the buffer it fills is read on others.

#include "platform/stream/reply-kind.h"
#include "platform/stream/station-stream.h"
#include "platform/stream/stream-demux.h"
#include "platform/stream/time-shift-buffer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

namespace platform::http {
class StreamReader;
struct ResponseHead;
} // namespace platform::http

namespace platform::stream {

class StreamEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeShiftMinutes = 30;
    static constexpr int kMaxTimeShiftMinutes = 240;

    explicit StreamEngine(QObject *parent = nullptr);
    ~StreamEngine() override;

    // Whether the engine reads `address` (http and https) rather than libVLC.
    static bool Reads(const QString &address);

    // Stops what runs and opens `url`; `silenceLimitMs` bounds the wait for the answer and for every
    // byte after. One of sound(), elsewhere() and failed() follows; after sound(), failed() may still
    // come (a reconnection that brings something else).
    void open(const QUrl &url, int silenceLimitMs);
    // Closes the connection and lets the buffer go (readers holding it read to its end).
    void stop();

    // How much the buffer keeps, in minutes of the stream (kDefaultTimeShiftMinutes, at most
    // kMaxTimeShiftMinutes); used from the next open.
    void setTimeShiftMinutes(int minutes);
    int timeShiftMinutes() const { return m_minutes; }

    // The buffer of what plays; null before sound().
    std::shared_ptr<TimeShiftBuffer> buffer() const { return m_buffer; }
    // The stream is a file: its length in bytes (-1 when live).
    qint64 fileLength() const;
    // Bytes per second as the server states them (icy-br); 0 when it does not.
    qint64 statedByteRate() const;
    // Whether the buffer is on disk (false when the disk failed and only memory is kept).
    bool timeShiftOnDisk() const;
    // The stream for readers beside the player, from sound() until stop(); its `heard` is the oldest
    // position held.
    std::optional<StationStream> stationStream() const;

signals:
    // The reply is sound; buffer() holds its first bytes.
    void sound();
    // The reply is for libVLC to read (a playlist when `playlist`, else HLS, video or another format);
    // the connection is closed.
    void elsewhere(bool playlist);
    // The address cannot be played, or the stream broke the rules; nothing more comes.
    void failed(const QString &reason);
    // The time-shift buffer cannot be on disk; the stream plays on with a window in memory.
    void timeShiftUnavailable(const QString &reason);

private:
    void connectToStation();
    void started(const http::ResponseHead &head);
    void received(const QByteArray &bytes);
    void ended(const QString &reason);
    void decided();
    void audio(QByteArrayView bytes);
    void title(const QString &title);
    // Whether a title may still be marked where this connection began (see TimeShiftBuffer).
    void holdTitles(bool hold);
    void fail(const QString &reason);
    void closeReader();
    qint64 bufferCapacity(const QString &folder, qint64 statedByteRate) const;

    QUrl m_url;
    int m_silenceLimitMs = 20000;
    int m_minutes = kDefaultTimeShiftMinutes;
    http::StreamReader *m_reader = nullptr;
    std::unique_ptr<StreamDemux> m_demux;
    std::shared_ptr<TimeShiftBuffer> m_buffer;
    // What the first answer said the stream is; a reconnection must say the same.
    QByteArray m_contentType;
    QString m_stationName;
    qint64 m_fileLength = -1;
    qint64 m_statedByteRate = 0;
    qint64 m_connectionStart = 0;  // buffer position of this connection's first audio byte
    qint64 m_connectionAudio = 0;  // audio bytes this connection brought
    bool m_titlesHeld = false;     // the buffer holds titles back for this connection's first
    QElapsedTimer m_connected;     // since this connection answered
    bool m_titled = false;         // this connection named a title already
    bool m_retried = false;        // asked once more since sound last came
    bool m_sounded = false;        // sound() came: later answers are reconnections
};

} // namespace platform::stream
