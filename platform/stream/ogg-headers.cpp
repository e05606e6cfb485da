#include "platform/stream/ogg-headers.h"

#include <QtEndian>

namespace platform::stream {

namespace {

constexpr qsizetype kPageHeaderBytes = 27;
constexpr char kBeginsStream = 0x02;
// Opus counts 48 kHz samples whatever the sound's own rate; Vorbis its own rate, in its first header.
constexpr qint64 kOpusGranuleRate = 48000;
constexpr qsizetype kVorbisRateAt = 12;
// Beyond any sound's sample rate: a larger one is garbage, and would overflow the byte rate's sums.
constexpr quint32 kMaxGranuleRate = 768000;

qint64 GranuleRate(QByteArrayView firstPacket) {
    if (firstPacket.startsWith("OpusHead"))
        return kOpusGranuleRate;
    if (!firstPacket.startsWith("\x01vorbis") || firstPacket.size() < kVorbisRateAt + 4)
        return 0;
    const quint32 rate = qFromLittleEndian<quint32>(firstPacket.data() + kVorbisRateAt);
    return rate <= kMaxGranuleRate ? rate : 0;
}

} // namespace

void OggHeaders::append(QByteArrayView bytes) {
    m_pending.append(bytes.data(), bytes.size());
    qsizetype at = 0;
    for (;;) {
        const qsizetype page = m_pending.indexOf("OggS", at);
        if (page < 0) {
            // Three bytes may be the start of a capture pattern cut by the chunk's end.
            at = std::max(at, m_pending.size() - 3);
            break;
        }
        at = page;
        if (m_pending.size() - at < kPageHeaderBytes)
            break;
        const auto segments = static_cast<unsigned char>(m_pending[at + 26]);
        if (m_pending.size() - at < kPageHeaderBytes + segments)
            break;
        qsizetype body = 0;
        for (int i = 0; i < segments; ++i)
            body += static_cast<unsigned char>(m_pending[at + kPageHeaderBytes + i]);
        const qsizetype length = kPageHeaderBytes + segments + body;
        if (m_pending.size() - at < length)
            break;
        takePage(m_pendingAt + at, QByteArrayView(m_pending).sliced(at, length));
        at += length;
    }
    m_pending.remove(0, at);
    m_pendingAt += at;
}

void OggHeaders::takePage(qint64 position, QByteArrayView page) {
    const bool begins = (page[5] & kBeginsStream) != 0;
    const auto granule = qFromLittleEndian<qint64>(page.data() + 6);
    Chain *last = m_chains.empty() ? nullptr : &std::prev(m_chains.end())->second;
    if (begins && (last == nullptr || last->complete)) {
        // A new chain; several streams of one chain begin one after the other.
        m_chains[position] = Chain();
        m_granuleRate = GranuleRate(page.sliced(kPageHeaderBytes + static_cast<unsigned char>(page[26])));
        m_firstSound = m_lastSound = {-1, 0};
        last = &std::prev(m_chains.end())->second;
        while (qsizetype(m_chains.size()) > kMaxChains)
            m_chains.erase(m_chains.begin());
    }
    // Header pages carry no sound, so no granule position (0, or -1 for a page that ends no packet).
    if (!begins && granule > 0) {
        (m_firstSound.first < 0 ? m_firstSound : m_lastSound) = {position, granule};
        if (last != nullptr)
            last->complete = true;
    }
    if (last == nullptr || last->complete)
        return;
    if (last->headers.size() + page.size() > kMaxHeaderBytes) {
        last->tooLarge = true;
        last->headers.clear();
    }
    if (!last->tooLarge)
        last->headers.append(page.data(), page.size());
}

void OggHeaders::restart() {
    m_pendingAt += m_pending.size();
    m_pending.clear();
}

OggHeaders::Resume OggHeaders::resumeAt(qint64 position) const {
    auto after = m_chains.upper_bound(position);
    if (after == m_chains.begin())
        return {QByteArray(), position};
    const auto &[start, chain] = *std::prev(after);
    return {chain.headers, std::max(position, start + chain.headers.size())};
}

qint64 OggHeaders::byteRate() const {
    if (m_granuleRate <= 0 || m_firstSound.first < 0 || m_lastSound.second <= m_firstSound.second)
        return 0;
    return (m_lastSound.first - m_firstSound.first) * m_granuleRate / (m_lastSound.second - m_firstSound.second);
}

void OggHeaders::forgetBefore(qint64 position) {
    while (m_chains.size() > 1 && std::next(m_chains.begin())->first <= position)
        m_chains.erase(m_chains.begin());
}

} // namespace platform::stream
