#pragma once
// The header of an MPEG audio layer III frame (MP3): how long the frame is and what it holds.

#include <QtGlobal>
#include <optional>

namespace recording {

struct Mp3FrameHeader {
    int length = 0; // bytes, header included
    int samples = 0;
    int sampleRate = 0;
    int sideInfoBytes = 0;
};

// The layer III frame header at `at` (`left` bytes from there on), when there is a valid one; the frame
// itself may go on past `left`.
std::optional<Mp3FrameHeader> Mp3FrameHeaderAt(const uchar *at, qint64 left);

} // namespace recording
