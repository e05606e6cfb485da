#pragma once
// What a station's address answered with, told from the reply's Content-Type and its first bytes: sound
// the stream engine reads itself, a playlist, something libVLC reads itself (HLS, video, formats the
// engine does not know), or no sound at all (a web page). Servers lie about the type, and many send
// none, so the bytes have the last word where they are clear. Reentrant.

#include <QByteArray>
#include <QByteArrayView>

namespace platform::stream {

enum class ReplyKind {
    Undecided, // more of the body is needed
    Sound,     // MP3, AAC (ADTS), Ogg (Vorbis, Opus, FLAC): the engine reads it
    Playlist,  // M3U, PLS, ASX, XSPF
    Elsewhere, // HLS, video, anything else libVLC may read
    NotSound,  // a web page
};

// The bytes of the body looked at, at most: enough for any playlist's or page's first line.
constexpr qsizetype kSniffBytes = 4096;

// The kind of a reply with `contentType` whose body begins with `body`; `complete` when the body has
// ended (or kSniffBytes have come), so no more bytes will tell more.
ReplyKind ClassifyReply(const QByteArray &contentType, QByteArrayView body, bool complete);

} // namespace platform::stream
