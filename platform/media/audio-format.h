#pragma once
// What a station sends, in the listener's words: "MP3 · 128 kbit/s". libVLC names the codec by its
// four-character code and knows the bit rate only when the stream states it; otherwise the rate the
// stream arrives at is measured and put on the standard rate it is close to.

#include <QString>

struct libvlc_media_t;

namespace platform::media {

struct AudioFormat {
    QString codec;   // "MP3", "AAC", "Vorbis", …; empty while unknown
    int kbitPerSecond = 0; // 0 while unknown

    // "MP3 · 128 kbit/s", "MP3" without a known rate, empty without a codec.
    QString text() const;
};

// The short name of an audio codec's four-character code, as libVLC gives it.
QString CodecName(quint32 fourcc);
// A measured rate in kbit/s put on the standard MP3/AAC rate within 6 % of it; otherwise rounded.
int StandardBitRate(double measuredKbitPerSecond);
// The first audio track of `media` (0 while none is known) with the rate it states, else measured.
AudioFormat ReadAudioFormat(libvlc_media_t *media);

} // namespace platform::media
