/*
 * Makes a StreamReader for `address` with kSilenceLimitMs as its silence limit, parented to
 * `owner`. Its started, received and ended signals are connected to the three handlers in
 * `owner`'s context, so the handlers run in `owner`'s thread and stop with `owner`. The caller
 * keeps the returned pointer to let the reader go.
 */
#include "player/recording/station-reader.h"

#include "platform/http/stream-reader.h"

namespace recording {

platform::http::StreamReader *
ReadStation(const QUrl &address, QObject *owner,
            const std::function<void(const platform::http::ResponseHead &)> &started,
            const std::function<void(const QByteArray &)> &received,
            const std::function<void(const QString &)> &ended) {
    auto *reader = new platform::http::StreamReader(address, kSilenceLimitMs, owner);
    QObject::connect(reader, &platform::http::StreamReader::started, owner,
                     [started](const platform::http::ResponseHead &head) { started(head); });
    QObject::connect(reader, &platform::http::StreamReader::received, owner, received);
    QObject::connect(reader, &platform::http::StreamReader::ended, owner, ended);
    return reader;
}

} // namespace recording
