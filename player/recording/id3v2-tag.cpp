/*
 * Builds an ID3v2.4 tag in memory. Each non-empty text becomes a frame made of its ID, a synchsafe
 * size, two zero flag bytes and content led by the UTF-8 encoding byte. The frames follow a
 * ten-byte header whose size counts only the frames.
 */
#include "player/recording/id3v2-tag.h"

namespace recording {

namespace {

constexpr char kUtf8 = 3;

// ID3v2.4 sizes: 28 bits, 7 in each byte, so no byte looks like the start of an MP3 frame.
QByteArray SyncSafe(qsizetype size) {
    QByteArray bytes(4, '\0');
    // Example: a size of 200 gives the bytes 0, 0, 1, 72, since 200 is 1 × 128 + 72.
    for (int i = 3; i >= 0; --i, size >>= 7)
        bytes[i] = char(size & 0x7F);
    return bytes;
}

QByteArray Frame(const char *id, const QByteArray &content) {
    return QByteArray(id) + SyncSafe(content.size()) + QByteArray(2, '\0') + content;
}

} // namespace

QByteArray Id3v2Tag(const QString &title, const QString &artist, const QString &comment,
                    const QString &recordingTime) {
    QByteArray frames;
    if (!title.isEmpty())
        frames += Frame("TIT2", kUtf8 + title.toUtf8());
    if (!artist.isEmpty())
        frames += Frame("TPE1", kUtf8 + artist.toUtf8());
    if (!comment.isEmpty())
        frames += Frame("COMM", kUtf8 + QByteArray("eng") + '\0' + comment.toUtf8());
    if (!recordingTime.isEmpty())
        frames += Frame("TDRC", kUtf8 + recordingTime.toUtf8());
    return QByteArray("ID3\x04\x00\x00", 6) + SyncSafe(frames.size()) + frames;
}

} // namespace recording
