#pragma once
// A station's reply taken apart: from its head and first bytes what it is (ReplyKind), and for sound,
// the audio split from the ICY metadata blocks and the song titles those name. Everything here comes
// from the network: held bytes are bounded (kSniffBytes before the kind is known, one metadata block
// after), every byte is looked at a bounded number of times, and a reply that breaks the ICY rules
// ends with an error instead of being guessed at.
//
// Threads: any one thread at a time.

#include "platform/http/response-head.h"
#include "platform/stream/icy-reader.h"
#include "platform/stream/reply-kind.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

namespace platform::stream {

class StreamDemux {
public:
    explicit StreamDemux(const http::ResponseHead &head);

    // Audio bytes in stream order.
    using AudioHandler = std::function<void(QByteArrayView audio)>;
    // A metadata block named a title (possibly empty: no song now), after the audio before it.
    using TitleHandler = std::function<void(const QString &title)>;

    // Reads the next bytes of the body. Audio and titles come out once the reply is known as sound;
    // nothing more comes out once error() is set.
    void feed(QByteArrayView bytes, const AudioHandler &audio, const TitleHandler &title);
    // The body has ended: a kind not yet decided is decided on what came.
    void end(const AudioHandler &audio, const TitleHandler &title);

    ReplyKind kind() const { return m_kind; }
    // Why the reply cannot be played; empty while nothing is wrong.
    QString error() const { return m_error; }
    // The media type the server named ("audio/mpeg"), lower case, as sent.
    QByteArray contentType() const { return m_contentType; }
    // A file (Content-Length and no ICY header) rather than a live stream: it plays once and ends.
    bool isFile() const { return m_contentLength >= 0 && !m_icy; }
    // Its length in bytes; -1 when not sent.
    qint64 contentLength() const { return m_contentLength; }
    // The stream's bytes per second from icy-br; 0 when the server does not say.
    qint64 statedByteRate() const { return m_statedByteRate; }
    // The station's own name (icy-name), one line; empty when not sent.
    QString stationName() const { return m_stationName; }
    // Audio bytes between the metadata blocks (icy-metaint); 0 when the stream sends none.
    qint64 metaInterval() const { return m_metaInterval; }

private:
    void decide(bool complete, const AudioHandler &audio, const TitleHandler &title);
    void split(QByteArrayView bytes, const AudioHandler &audio, const TitleHandler &title);

    ReplyKind m_kind = ReplyKind::Undecided;
    QString m_error;
    QByteArray m_contentType;
    QByteArray m_sniffed; // the body's first bytes while the kind is undecided
    std::unique_ptr<IcyReader> m_reader;
    qint64 m_contentLength = -1;
    qint64 m_statedByteRate = 0;
    qint64 m_metaInterval = 0;
    QString m_stationName;
    bool m_icy = false;
};

} // namespace platform::stream
