/*
 * Turns the codec and bit rate that libVLC reports for a media into the short text shown to
 * listeners. The codec's four-character code is looked up in a small table and spelled out when it
 * is not in it. A stated rate, or else the demuxer's measured rate, is put on the nearest standard
 * rate.
 */
#include "platform/media/audio-format.h"

#include <cmath>
#include <vlc/vlc.h>

namespace platform::media {

namespace {

// Little-endian: the first character is the lowest byte, as libVLC builds its codes.
constexpr quint32 FourCC(const char (&code)[5]) {
    return quint32(quint8(code[0])) | quint32(quint8(code[1])) << 8 | quint32(quint8(code[2])) << 16 |
           quint32(quint8(code[3])) << 24;
}

struct CodecEntry {
    quint32 fourcc;
    const char *name;
};

constexpr CodecEntry kCodecs[] = {
    {FourCC("mpga"), "MP3"},  {FourCC("mp3 "), "MP3"},  {FourCC("mp4a"), "AAC"}, {FourCC("vorb"), "Vorbis"},
    {FourCC("opus"), "Opus"}, {FourCC("flac"), "FLAC"}, {FourCC("a52 "), "AC-3"}, {FourCC("wma2"), "WMA"},
    {FourCC("wma1"), "WMA"},  {FourCC("araw"), "PCM"},  {FourCC("s16l"), "PCM"},
};

// In kbit/s, ascending; StandardBitRate takes the first one within 6 %.
constexpr int kStandardRates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};

} // namespace

QString AudioFormat::text() const {
    if (codec.isEmpty())
        return {};
    return kbitPerSecond > 0 ? QStringLiteral("%1 · %2 kbit/s").arg(codec).arg(kbitPerSecond) : codec;
}

// An unknown code has its spaces and control bytes dropped and is put in capitals: "a52 " would
// give "A52".
QString CodecName(quint32 fourcc) {
    for (const CodecEntry &entry : kCodecs)
        if (entry.fourcc == fourcc)
            return QString::fromLatin1(entry.name);
    // Another codec: its code as libVLC gives it, printable characters only.
    QString code;
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = char((fourcc >> shift) & 0xFF);
        if (c > ' ' && c < 0x7F)
            code += QChar::fromLatin1(c);
    }
    return code.toUpper();
}

int StandardBitRate(double measured) {
    // Zero, negative, NaN and infinite rates are all unknown (0).
    if (!(measured > 0) || !std::isfinite(measured))
        return 0;
    for (const int rate : kStandardRates)
        if (std::abs(measured - rate) <= rate * 0.06)
            return rate;
    return int(std::lround(std::min(measured, 100000.0)));
}

AudioFormat ReadAudioFormat(libvlc_media_t *media) {
    AudioFormat format;
    if (media == nullptr)
        return format;
    libvlc_media_track_t **tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media, &tracks);
    // Only the first audio track counts; i_bitrate is in bits a second, 0 when the stream does not
    // state it.
    for (unsigned i = 0; i < count; ++i) {
        if (tracks[i]->i_type != libvlc_track_audio)
            continue;
        format.codec = CodecName(tracks[i]->i_codec);
        format.kbitPerSecond = StandardBitRate(tracks[i]->i_bitrate / 1000.0);
        break;
    }
    // Released even when no tracks were returned.
    libvlc_media_tracks_release(tracks, count);
    // The measured rate is read only for a known codec that states no rate.
    if (!format.codec.isEmpty() && format.kbitPerSecond == 0) {
        libvlc_media_stats_t stats{};
        // The demuxer's rate in bytes per microsecond… as libVLC keeps it: × 8000 is kbit/s.
        if (libvlc_media_get_stats(media, &stats))
            format.kbitPerSecond = StandardBitRate(double(stats.f_demux_bitrate) * 8000.0);
    }
    return format;
}

} // namespace platform::media
