/*
 * Checks an MP3 file against the recording it came from. It maps the whole file and requires a
 * first frame that carries an Info or Xing tag with the LAME delay and padding. It then walks
 * every later frame header to the end of the file and compares the sample count this gives with
 * the expected frame count. Empty text means the file passed; otherwise the text names the check
 * that failed.
 */
#include "player/recording/mp3-check.h"

#include "player/recording/mp3-frame.h"

#include <QFile>
#include <QtEndian>
#include <cstdlib>
#include <optional>

namespace recording {

namespace {

using FrameHeader = Mp3FrameHeader;

// The layer III frame header at `at`, when there is a whole, valid frame.
std::optional<FrameHeader> ReadHeader(const uchar *at, qint64 left) {
    const std::optional<FrameHeader> header = Mp3FrameHeaderAt(at, left);
    // A frame that runs past the end of the data counts as no frame, so a cut-off last frame fails
    // the check.
    return header && header->length <= left ? header : std::nullopt;
}

// The encoder delay and padding from the LAME tag in the first frame; nothing without one.
std::optional<int> DelayAndPadding(const uchar *frame, const FrameHeader &header) {
    const uchar *tag = frame + 4 + header.sideInfoBytes;
    const qint64 room = header.length - 4 - header.sideInfoBytes;
    if (room < 8 || (qstrncmp(reinterpret_cast<const char *>(tag), "Info", 4) != 0 &&
                     qstrncmp(reinterpret_cast<const char *>(tag), "Xing", 4) != 0))
        return std::nullopt;
    const quint32 flags = qFromBigEndian<quint32>(tag + 4);
    // The fields the flags announce: frames, bytes, table of contents, quality.
    const qint64 lame =
        8 + 4 * (flags & 1) + 4 * ((flags >> 1) & 1) + 100 * ((flags >> 2) & 1) + 4 * ((flags >> 3) & 1);
    // Example: flags 0x0F make lame 8 + 4 + 4 + 100 + 4 = 120, so the tag needs 144 bytes of room
    // and the delay field starts at its byte 141.
    if (room < lame + 24)
        return std::nullopt;
    const uchar *delay = tag + lame + 21;
    // Two 12-bit values share three bytes, and their sum is returned: the bytes 0x24 0x00 0x48
    // give 576 + 72 = 648.
    return ((delay[0] << 4) | (delay[1] >> 4)) + (((delay[1] & 0x0F) << 8) | delay[2]);
}

} // namespace

QString CheckMp3(const QString &path, qint64 frames, int sampleRate) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the MP3 file cannot be read");
    const qint64 size = file.size();
    const uchar *data = size > 0 ? file.map(0, size) : nullptr;
    if (data == nullptr)
        return QStringLiteral("the MP3 file is empty or cannot be read");
    const auto first = ReadHeader(data, size);
    const std::optional<int> trimmed = first ? DelayAndPadding(data, *first) : std::nullopt;
    if (!trimmed || first->sampleRate != sampleRate)
        return QStringLiteral("the MP3 file does not start with its Info tag");
    qint64 audioFrames = 0;
    // The loop starts after the tag frame, so only audio frames are counted.
    for (qint64 at = first->length; at < size; ++audioFrames) {
        const auto header = ReadHeader(data + at, size - at);
        if (!header || header->sampleRate != sampleRate)
            return QStringLiteral("the MP3 file is damaged at byte %1").arg(at);
        at += header->length;
    }
    const qint64 decoded = audioFrames * first->samples - *trimmed;
    // A difference of up to one frame's samples is accepted, which is 1152 for MPEG-1.
    if (std::llabs(decoded - frames) > first->samples)
        return QStringLiteral("the MP3 file holds %1 samples of a recording of %2").arg(decoded).arg(frames);
    return QString();
}

} // namespace recording
