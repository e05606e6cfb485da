// A station's reply as the stream engine takes it apart: the first byte picks the Content-Type and the
// icy-metaint interval, the second how the network cuts the body, the rest is the body. Whole or in
// pieces, the same kind, audio, titles and error come out; no more audio comes out than was sent; a
// title is a bounded line; nothing comes out after an error.

#include "platform/media/stream-title.h"
#include "tests/fuzz/fuzz-input.h"
#include "tests/platform/stream/reply-split.h"

#include <iterator>

namespace {

const char *const kTypes[] = {"audio/mpeg", "", "audio/aacp", "application/ogg", "text/html",
                              "audio/x-mpegurl", "application/vnd.apple.mpegurl", "video/mp4",
                              "application/octet-stream", "text/plain"};
const char *const kIntervals[] = {"", "1", "16", "255", "4096", "0", "1048577", "x"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return 0;
    const QByteArray type = kTypes[data[0] % std::size(kTypes)];
    const QByteArray interval = kIntervals[data[0] / std::size(kTypes) % std::size(kIntervals)];
    QByteArray headText = "ICY 200 OK\r\n";
    if (!type.isEmpty())
        headText += "Content-Type: " + type + "\r\n";
    if (!interval.isEmpty())
        headText += "icy-metaint: " + interval + "\r\n";
    QString headError;
    const platform::http::ResponseHead head = platform::http::ParseResponseHead(headText + "\r\n", &headError);
    fuzz::Require(headError.isEmpty(), "the test's own head parses");
    const QByteArray body = fuzz::InputBytes(data + 2, size - 2);

    const replysplit::Result whole = replysplit::Read(head, body, std::max<qsizetype>(1, body.size()));
    const replysplit::Result pieces = replysplit::Read(head, body, 1 + data[1] % 13);
    fuzz::Require(whole.kind == pieces.kind && whole.error == pieces.error, "the kind does not depend on the pieces");
    fuzz::Require(whole.audio == pieces.audio && whole.titles == pieces.titles,
                  "the split does not depend on the pieces");
    fuzz::Require(!whole.afterError && !pieces.afterError, "nothing comes out after an error");
    fuzz::Require(whole.audio.size() <= body.size(), "no more audio than was sent");
    fuzz::Require(whole.kind == platform::stream::ReplyKind::Sound || whole.audio.isEmpty(),
                  "only sound has audio");
    for (const QString &title : whole.titles) {
        fuzz::Require(title.size() <= platform::media::kMaxStreamTitleLength, "a title is bounded");
        fuzz::Require(!title.contains(u'\n') && !title.contains(u'\r'), "a title is one line");
    }
    return 0;
}
