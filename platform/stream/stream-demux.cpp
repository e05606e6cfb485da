/*
 * Takes a station's reply apart: the constructor reads the head once, and the metadata interval
 * must parse, or the demux stays in error with no reader. feed holds up to kSniffBytes of the body
 * until ClassifyReply decides the kind. For sound, the held bytes and then every later byte go
 * through the IcyReader, which separates audio from metadata blocks. Once m_error is set, nothing
 * more comes out, not even from the rest of a piece already being split.
 */
#include "platform/stream/stream-demux.h"

#include "platform/media/stream-title.h"
#include "platform/text/legacy-text.h"

namespace platform::stream {

namespace {

// No stream sends faster than this (a 6-channel FLAC is under 5 Mbit/s); a larger icy-br is a lie.
constexpr qint64 kMaxStatedKbps = 10000;

// A whole positive decimal number of at most `digits` digits; -1 otherwise.
qint64 Number(const QByteArray &text, int digits) {
    if (text.isEmpty() || text.size() > digits)
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsKeyStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Whether a metadata block is ICY metadata: empty, or "Key='…" first.
bool IsIcyMetadata(const QByteArray &block) {
    if (block.isEmpty())
        return true;
    if (!IsKeyStart(block.front()))
        return false;
    qsizetype at = 1;
    while (at < block.size() && (IsKeyStart(block.at(at)) || (block.at(at) >= '0' && block.at(at) <= '9')))
        ++at;
    // The check on at + 1 makes sure the quote exists: "StreamTitle='x" passes, while
    // "StreamTitle=" alone fails.
    return at + 1 < block.size() && block.at(at) == '=' && block.at(at + 1) == '\'';
}

} // namespace

StreamDemux::StreamDemux(const http::ResponseHead &head) {
    m_contentType = head.header("Content-Type").left(200).trimmed().toLower();
    // Fifteen digits stay far below qint64's limit, so Number cannot overflow.
    m_contentLength = Number(head.header("Content-Length").trimmed(), 15);
    const qint64 kbps = Number(head.header("icy-br").trimmed(), 5);
    if (kbps > 0 && kbps <= kMaxStatedKbps)
        m_statedByteRate = kbps * 125;
    m_stationName = media::CleanStreamTitle(text::Utf8OrWindows1252(head.header("icy-name").left(200)));
    for (const auto &[name, value] : head.headers)
        m_icy = m_icy || name.toLower().startsWith("icy-");
    const QByteArray intervalText = head.header("icy-metaint");
    const std::optional<qint64> interval = MetaIntervalFromHeader(intervalText);
    if (!interval) {
        m_error = QStringLiteral("the server sent a malformed icy-metaint header (\"%1\")")
                      .arg(QString::fromLatin1(intervalText.left(40)));
        return;
    }
    m_metaInterval = *interval;
    m_reader = std::make_unique<IcyReader>(m_metaInterval);
}

void StreamDemux::feed(QByteArrayView bytes, const AudioHandler &audio, const TitleHandler &title) {
    // With no error, the constructor finished, so m_reader exists for split.
    if (!m_error.isEmpty() || bytes.isEmpty())
        return;
    if (m_kind == ReplyKind::Sound)
        return split(bytes, audio, title);
    if (m_kind != ReplyKind::Undecided)
        return;
    // With 4000 bytes held and 500 arriving, take is 96; once sound is decided, the other 404 are
    // split after the held bytes, in stream order.
    const qsizetype take = std::min(bytes.size(), kSniffBytes - m_sniffed.size());
    m_sniffed += bytes.first(take);
    // At 4096 held bytes, `complete` is true, so the kind is always decided by then.
    decide(m_sniffed.size() >= kSniffBytes, audio, title);
    if (m_kind == ReplyKind::Sound && take < bytes.size())
        split(bytes.sliced(take), audio, title);
}

void StreamDemux::end(const AudioHandler &audio, const TitleHandler &title) {
    if (m_error.isEmpty() && m_kind == ReplyKind::Undecided)
        decide(true, audio, title);
}

void StreamDemux::decide(bool complete, const AudioHandler &audio, const TitleHandler &title) {
    // The bytes looked at are the body's, metadata blocks included: they are split like the rest.
    m_kind = ClassifyReply(m_contentType, m_sniffed, complete);
    if (m_kind == ReplyKind::NotSound)
        m_error = QStringLiteral("the address leads to a web page (%1), not to sound")
                      .arg(m_contentType.isEmpty() ? QStringLiteral("no Content-Type")
                                                   : QString::fromLatin1(m_contentType));
    if (m_kind != ReplyKind::Sound)
        return;
    // Splitting the held bytes also frees them, keeping held bytes within kSniffBytes.
    const QByteArray sniffed = std::exchange(m_sniffed, QByteArray());
    split(sniffed, audio, title);
}

void StreamDemux::split(QByteArrayView bytes, const AudioHandler &audio, const TitleHandler &title) {
    m_reader->feed(
        bytes,
        [this, &audio](QByteArrayView piece) {
            // Checked inside each callback: a bad block met mid-piece must stop the audio after it
            // in the same piece.
            if (m_error.isEmpty())
                audio(piece);
        },
        [this, &title](const QByteArray &block) {
            if (!m_error.isEmpty())
                return;
            if (!IsIcyMetadata(block)) {
                m_error = QStringLiteral("the server sent metadata that is not ICY metadata");
                return;
            }
            if (const std::optional<QString> named = StreamTitleFromMetadata(block))
                title(*named);
        });
}

} // namespace platform::stream
