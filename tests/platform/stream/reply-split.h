#pragma once
// What the stream demux makes of a reply whose body is fed to it in pieces of a given size: shared by
// its test and its fuzz target.

#include "platform/stream/stream-demux.h"

#include <QStringList>

namespace replysplit {

struct Result {
    platform::stream::ReplyKind kind = platform::stream::ReplyKind::Undecided;
    QString error;
    QByteArray audio;
    QStringList titles;
    bool afterError = false; // something came out after the error was set
};

inline Result Read(const platform::http::ResponseHead &head, const QByteArray &body, qsizetype piece) {
    platform::stream::StreamDemux demux(head);
    Result result;
    const auto audio = [&](QByteArrayView bytes) {
        result.afterError |= !demux.error().isEmpty();
        result.audio += bytes;
    };
    const auto title = [&](const QString &named) {
        result.afterError |= !demux.error().isEmpty();
        result.titles.append(named);
    };
    for (qsizetype at = 0; at < body.size(); at += piece)
        demux.feed(QByteArrayView(body).sliced(at, std::min(piece, body.size() - at)), audio, title);
    demux.end(audio, title);
    result.kind = demux.kind();
    result.error = demux.error();
    return result;
}

} // namespace replysplit
