#pragma once
// A station's stream as the stream engine reads it, for whoever reads it beside the player (the song
// recording) instead of opening a connection of its own: the buffer the engine fills, with its titles,
// and what the station said the stream is.

#include "platform/stream/time-shift-buffer.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform::stream {

struct StationStream {
    // The address read (a playlist's entry rather than the playlist).
    QString address;
    // The media type the station named ("audio/mpeg"), lower case.
    QByteArray contentType;
    // The station's own name (icy-name); empty when it sends none.
    QString stationName;
    std::shared_ptr<TimeShiftBuffer> buffer;
    // The position in `buffer` of what the listener hears now.
    qint64 heard = 0;
};

} // namespace platform::stream
