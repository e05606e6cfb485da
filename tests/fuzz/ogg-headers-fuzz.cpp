// An Ogg stream as the time-shift buffer's header keeper takes it: the first byte says how the network
// cuts it and where a reconnection falls, the rest is the stream. Whole or in pieces, the same header
// sets come out (without a reconnection); a set stays within its bound and is made of whole pages
// from the stream; a resume never starts before where it was asked; the byte rate is never negative.

#include "platform/stream/ogg-headers.h"
#include "tests/fuzz/fuzz-input.h"

using platform::stream::OggHeaders;

namespace {

OggHeaders Read(const QByteArray &stream, qsizetype piece, qsizetype restartAt) {
    OggHeaders headers;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        if (at <= restartAt && restartAt < at + piece)
            headers.restart();
        headers.append(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
    }
    return headers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    const QByteArray stream = fuzz::InputBytes(data + 1, size - 1);
    const qsizetype piece = 1 + data[0] % 17;
    const OggHeaders whole = Read(stream, std::max<qsizetype>(1, stream.size()), -1);
    const OggHeaders pieces = Read(stream, piece, -1);
    const OggHeaders reconnected = Read(stream, piece, (data[0] / 17) * stream.size() / 16);
    fuzz::Require(whole.byteRate() >= 0 && reconnected.byteRate() >= 0, "a byte rate is not negative");
    for (qint64 position = 0; position <= stream.size(); position += 1 + stream.size() / 8) {
        const OggHeaders::Resume a = whole.resumeAt(position);
        const OggHeaders::Resume b = pieces.resumeAt(position);
        fuzz::Require(a.headers == b.headers && a.position == b.position, "the pieces do not matter");
        fuzz::Require(a.position >= position, "a resume starts where it was asked or later");
        fuzz::Require(a.headers.size() <= OggHeaders::kMaxHeaderBytes, "a header set is bounded");
        fuzz::Require(a.headers.isEmpty() || (a.headers.startsWith("OggS") && stream.contains(a.headers.left(27))),
                      "a header set is pages of the stream");
        fuzz::Require(reconnected.resumeAt(position).position >= position, "also after a reconnection");
    }
    return 0;
}
