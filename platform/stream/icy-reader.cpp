/*
 * Reads the icy-metaint header, pulls the title out of a metadata block, and splits a raw stream
 * into audio and blocks. IcyReader counts down m_audioLeft audio bytes, then reads one length
 * byte, then gathers that many bytes in m_block. It hands the block over and starts the count
 * again. An audio run or a block may span any number of feed calls.
 */
#include "platform/stream/icy-reader.h"

#include "platform/media/stream-title.h"
#include "platform/text/legacy-text.h"

namespace platform::stream {

namespace {

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether a title's closing "';" stands at `at`: the block ends after it, or the next field begins
// ("StreamUrl='").
bool ClosesTitle(const QByteArray &block, qsizetype at) {
    // In "StreamTitle='It';s';StreamUrl='';" the first "';" is followed by "s" and a quote, not by
    // a key and "='". It is skipped, and the second one closes the title as "It';s".
    qsizetype next = at + 2;
    if (next == block.size())
        return true;
    while (next < block.size() && IsKeyCharacter(block.at(next)))
        ++next;
    return next > at + 2 && next + 1 < block.size() && block.at(next) == '=' && block.at(next + 1) == '\'';
}

} // namespace

std::optional<qint64> MetaIntervalFromHeader(const QByteArray &value) {
    if (value.isEmpty())
        return 0;
    // More than seven digits is refused before the sum, so it cannot overflow. Signs or spaces, as
    // in " 8192", are refused in the loop.
    if (value.size() > 7)
        return std::nullopt;
    qint64 interval = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        interval = interval * 10 + (c - '0');
    }
    if (interval < 1 || interval > kMaxMetaInterval)
        return std::nullopt;
    return interval;
}

std::optional<QString> StreamTitleFromMetadata(const QByteArray &raw) {
    static const QByteArray key = "StreamTitle='";
    // Only the first kMaxMetadataBlock bytes are looked at. Trailing NULs go so the end tests
    // below see the last real byte.
    QByteArray block = raw.left(kMaxMetadataBlock);
    while (block.endsWith('\0'))
        block.chop(1);
    const qsizetype keyAt = block.indexOf(key);
    if (keyAt < 0)
        return std::nullopt;
    const qsizetype start = keyAt + key.size();
    qsizetype end = -1;
    for (qsizetype at = block.indexOf("';", start); at >= 0 && end < 0; at = block.indexOf("';", at + 1))
        if (ClosesTitle(block, at))
            end = at;
    // Without a closing "';" the title runs to the end, less one trailing quote: "StreamTitle='A -
    // B'" gives "A - B". The size check keeps a bare "StreamTitle='" from ending before start.
    if (end < 0)
        end = block.endsWith('\'') && block.size() > start ? block.size() - 1 : block.size();
    return platform::media::CleanStreamTitle(text::Utf8OrWindows1252(block.mid(start, end - start)));
}

IcyReader::IcyReader(qint64 metaInterval) : m_metaInterval(metaInterval), m_audioLeft(metaInterval) {}

void IcyReader::feed(QByteArrayView bytes, const AudioHandler &audio, const MetadataHandler &metadata) {
    // With no interval, every byte is audio and no length byte is ever looked for.
    if (m_metaInterval == 0) {
        if (!bytes.isEmpty())
            audio(bytes);
        return;
    }
    while (!bytes.isEmpty()) {
        // Each pass takes one step: audio up to the next block, the length byte, or block bytes.
        if (m_blockLength < 0 && m_audioLeft > 0) {
            const QByteArrayView piece = bytes.first(std::min<qint64>(m_audioLeft, bytes.size()));
            audio(piece);
            m_audioLeft -= piece.size();
            bytes = bytes.sliced(piece.size());
        } else if (m_blockLength < 0) {
            // A length byte of 2 gives a 32-byte block. A 0 gives an empty block, which the test
            // below ends in the same pass.
            m_blockLength = static_cast<unsigned char>(bytes.front()) * 16;
            bytes = bytes.sliced(1);
            m_block.clear();
        } else {
            const qsizetype take = std::min(m_blockLength - m_block.size(), bytes.size());
            m_block += bytes.first(take);
            bytes = bytes.sliced(take);
        }
        // The state is reset before the handler runs, so insideMetadata() is false during it.
        if (m_blockLength >= 0 && m_block.size() == m_blockLength) {
            while (m_block.endsWith('\0'))
                m_block.chop(1);
            m_blockLength = -1;
            m_audioLeft = m_metaInterval;
            metadata(m_block);
        }
    }
}

} // namespace platform::stream
