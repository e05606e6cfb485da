/*
 * Parses the four-byte header of an MPEG audio frame and accepts only layer III with a usable bit
 * rate and sample rate. From it, it derives the frame's sample rate, byte length, samples per
 * frame and side-information size.
 */
#include "player/recording/mp3-frame.h"

namespace recording {

std::optional<Mp3FrameHeader> Mp3FrameHeaderAt(const uchar *at, qint64 left) {
    static const int kBitRates[2][15] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                                         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    if (left < 4 || at[0] != 0xFF || (at[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (at[1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (at[1] >> 1) & 3;   // 1 layer III
    const int bitRateIndex = at[2] >> 4;
    const int rateIndex = (at[2] >> 2) & 3;
    if (version == 1 || layer != 1 || bitRateIndex == 0 || bitRateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    const bool mpeg1 = version == 3;
    const bool mono = (at[3] >> 6) == 3;
    Mp3FrameHeader header;
    header.sampleRate = kRates[mpeg1 ? 0 : version == 2 ? 1 : 2][rateIndex];
    const int bitRate = kBitRates[mpeg1 ? 0 : 1][bitRateIndex] * 1000;
    // Example: MPEG-1 at bit-rate index 9 (128 in the table) and 44100 Hz gives 144 × 128000 /
    // 44100 = 417 bytes, or 418 with the padding bit set.
    header.length = (mpeg1 ? 144 : 72) * bitRate / header.sampleRate + ((at[2] >> 1) & 1);
    header.samples = mpeg1 ? 1152 : 576;
    header.sideInfoBytes = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return header;
}

} // namespace recording
