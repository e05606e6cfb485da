#include "platform/stream/reply-kind.h"

#include <QByteArrayList>

namespace platform::stream {

namespace {

const QByteArrayList kSoundTypes = {"audio/mpeg", "audio/mp3",  "audio/mpeg3", "audio/x-mpeg", "audio/mpg",
                                    "audio/aac",  "audio/aacp", "audio/x-aac", "audio/ogg",    "audio/x-ogg",
                                    "application/ogg", "audio/opus", "audio/vorbis", "audio/flac"};
const QByteArrayList kPlaylistTypes = {"audio/x-mpegurl",      "audio/mpegurl",   "application/x-mpegurl",
                                       "application/vnd.apple.mpegurl", "audio/x-scpls", "application/pls+xml",
                                       "application/xspf+xml", "video/x-ms-asf",  "video/x-ms-asx",
                                       "audio/x-ms-wax",       "video/x-ms-wvx",  "application/x-ms-asx"};
const QByteArrayList kPageTypes = {"text/html", "application/xhtml+xml"};

// The media type alone, in lower case: "audio/mpeg" of "Audio/MPEG; charset=x".
QByteArray MediaType(const QByteArray &contentType) {
    const qsizetype semicolon = contentType.indexOf(';');
    return (semicolon < 0 ? contentType : contentType.left(semicolon)).trimmed().toLower();
}

// The body from its first visible character, after a UTF-8 byte order mark and blank lines.
QByteArrayView Text(QByteArrayView body) {
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    while (!body.isEmpty() && (body.front() == ' ' || body.front() == '\t' || body.front() == '\r' ||
                               body.front() == '\n'))
        body = body.sliced(1);
    return body;
}

bool StartsWithNoCase(QByteArrayView text, const char *prefix) {
    const QByteArrayView wanted(prefix);
    return text.size() >= wanted.size() &&
           text.first(wanted.size()).compare(wanted, Qt::CaseInsensitive) == 0;
}

bool IsHls(QByteArrayView body) { return Text(body).startsWith("#EXTM3U") && body.contains("#EXT-X-"); }

// "<!doctype html", the longest start of a page looked for.
constexpr qsizetype kLongestPageStart = 14;

// Whether the start of a text may still turn out to be a page's when more comes: until a page's first
// tag is whole, it may still be one, and a byte order mark may still be cut short.
bool MayBecomePage(QByteArrayView text) {
    return text.isEmpty() || (text.front() == '<' && text.size() < kLongestPageStart) ||
           (text.size() < 3 && QByteArrayView("\xEF\xBB\xBF").startsWith(text));
}

bool IsPage(QByteArrayView body) {
    const QByteArrayView text = Text(body);
    return StartsWithNoCase(text, "<!doctype html") || StartsWithNoCase(text, "<html") ||
           StartsWithNoCase(text, "<head") || StartsWithNoCase(text, "<body");
}

bool IsPlaylist(QByteArrayView body) {
    const QByteArrayView text = Text(body);
    return text.startsWith("#EXTM3U") || StartsWithNoCase(text, "[playlist]") || StartsWithNoCase(text, "<asx") ||
           StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://") ||
           (StartsWithNoCase(text, "<?xml") &&
            (body.contains("<playlist") || body.toByteArray().toLower().contains("<asx")));
}

bool IsSound(QByteArrayView body) {
    if (body.startsWith("ID3") || body.startsWith("OggS") || body.startsWith("fLaC"))
        return true;
    // An MPEG audio frame or an ADTS header: eleven set bits of frame sync.
    return body.size() >= 2 && static_cast<unsigned char>(body[0]) == 0xFF &&
           (static_cast<unsigned char>(body[1]) & 0xE0) == 0xE0;
}

} // namespace

ReplyKind ClassifyReply(const QByteArray &contentType, QByteArrayView body, bool complete) {
    const QByteArray type = MediaType(contentType);
    // A playlist's type is also sent for HLS, and many a page says it is sound: the first bytes decide.
    const bool enough = complete || body.size() >= kSniffBytes;
    if (kPageTypes.contains(type))
        return ReplyKind::NotSound;
    if (type.startsWith("video/") && !kPlaylistTypes.contains(type))
        return ReplyKind::Elsewhere;
    const QByteArrayView text = Text(body);
    if (kSoundTypes.contains(type)) {
        if (!enough && MayBecomePage(text))
            return ReplyKind::Undecided;
        return IsPage(body) ? ReplyKind::NotSound : ReplyKind::Sound;
    }
    // Text is told by its first line: wait until it is whole.
    if (!enough && !text.contains('\n') && !IsSound(body))
        return ReplyKind::Undecided;
    if (IsHls(body))
        return ReplyKind::Elsewhere;
    // An M3U list is HLS when a later line says so.
    if (!enough && text.startsWith("#EXTM3U"))
        return ReplyKind::Undecided;
    if (kPlaylistTypes.contains(type) || IsPlaylist(body))
        return ReplyKind::Playlist;
    if (IsPage(body))
        return ReplyKind::NotSound;
    if (IsSound(body))
        return ReplyKind::Sound;
    return enough ? ReplyKind::Elsewhere : ReplyKind::Undecided;
}

} // namespace platform::stream
