#pragma once
// Reads a time-shift buffer in stream order beside the player, following its writer: the audio bytes,
// each song's title before the byte its song plays from, and the bytes lost when the writer overran the
// tap (it reuses the ring's space). It reads what the station sent as it arrives; where the listener
// is (paused, gone back) does not move it. Started in the middle of an Ogg stream, it gives the header
// pages of the chain first, as the player's feed does, so what it reads decodes. For keeping the
// stream (the song recording) without a connection of its own.
//
// Threads: the thread that makes it, through its event loop; the buffer's writer may be on any thread.

#include "platform/stream/time-shift-buffer.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>

namespace platform::stream {

class StreamTap : public QObject {
    Q_OBJECT
public:
    // Where to read `buffer` from to have the song playing at `position` from its first byte: where
    // its title was marked, or the oldest position held when that has gone or no title was marked.
    static qint64 SongStartBefore(const TimeShiftBuffer &buffer, qint64 position);

    // Reads `buffer` from `position` (the oldest held, when that is further on; an Ogg stream's next
    // page), as bytes come.
    StreamTap(std::shared_ptr<TimeShiftBuffer> buffer, qint64 position, QObject *parent = nullptr);

    // Reads all the buffer holds with its titles settled, at once (it also does so by itself as bytes
    // come); `ended` comes when the buffer is finished and read.
    void readAll();

signals:
    // The song called `title` plays from the next byte; `fromItsStart` when that is its first byte.
    void songBegins(const QString &title, bool fromItsStart);
    void audio(const QByteArray &bytes);
    // `count` bytes before the next ones were lost: the writer had reused their space.
    void bytesLost(qint64 count);
    // The buffer is finished and everything was read; nothing more comes.
    void ended();

private:
    // Reads up to `limit` bytes; whether it stopped at the limit rather than at what is there.
    bool read(qint64 limit);
    // Reads on from `position`, or from where a decoder can start after it.
    void resumeAt(qint64 position);
    void tellSongAt(qint64 position);

    std::shared_ptr<TimeShiftBuffer> m_buffer;
    qint64 m_position = 0;
    qint64 m_toldPosition = -1; // of the mark told last
    bool m_toldStart = false;   // the song the first byte belongs to was told
    bool m_ended = false;
    QTimer m_poll;
    QByteArray m_piece;
    QByteArray m_headers; // given before the bytes from m_position
};

} // namespace platform::stream
