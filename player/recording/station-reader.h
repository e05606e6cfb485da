#pragma once
// A recording's own connection to a station: the reader of its stream, and what the recordings that
// read a station this way take as its silence and as its sound coming back after a drop.
//
// Threads: the thread that makes it; the handlers run in its event loop.

#include "platform/http/response-head.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>

namespace platform::http {
class StreamReader;
}

namespace recording {

// A station that sends nothing for this long has gone away, though the connection may not say so.
constexpr int kSilenceLimitMs = 20000;
// Sound again after a drop once this much audio came (a second of a 128 kbit/s stream): a server that
// answers and closes, or sends a few bytes and closes, is still away, and the time limit runs on.
constexpr qint64 kSoundAgainBytes = 16000;

// Starts reading `address` (owned by `owner`), its answer, bytes and end handed to the handlers.
platform::http::StreamReader *
ReadStation(const QUrl &address, QObject *owner,
            const std::function<void(const platform::http::ResponseHead &)> &started,
            const std::function<void(const QByteArray &)> &received,
            const std::function<void(const QString &)> &ended);

} // namespace recording
