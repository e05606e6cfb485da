#include "player/recording/mp3-joins.h"

#include "player/recording/mp3-frame.h"

#include <optional>
#include <utility>

namespace recording {

namespace {

const uchar *Bytes(const QByteArray &bytes) { return reinterpret_cast<const uchar *>(bytes.constData()); }

} // namespace

bool Mp3Joins::seekFrame() {
    const qsizetype size = m_held.size();
    for (qsizetype at = 0; at + 4 <= size; ++at) {
        const auto header = Mp3FrameHeaderAt(Bytes(m_held) + at, size - at);
        if (!header)
            continue;
        // One header alone may be chance; the next frame's header tells.
        if (at + header->length + 4 > size)
            return false;
        if (!Mp3FrameHeaderAt(Bytes(m_held) + at + header->length, size - at - header->length))
            continue;
        m_held.remove(0, at);
        return true;
    }
    return false;
}

QByteArray Mp3Joins::take(QByteArrayView audio) {
    if (m_mode == Mode::Raw)
        return std::exchange(m_held, QByteArray()) + audio.toByteArray();
    m_held += audio;
    QByteArray frames;
    for (;;) {
        if (m_seeking) {
            if (!seekFrame()) {
                if (m_held.size() <= kMaxSeekBytes)
                    return frames;
                m_mode = Mode::Raw; // no frames to keep whole
                return frames + std::exchange(m_held, QByteArray());
            }
            m_seeking = false;
            m_mode = Mode::Frames;
        }
        qsizetype whole = 0;
        std::optional<Mp3FrameHeader> header;
        while ((header = Mp3FrameHeaderAt(Bytes(m_held) + whole, m_held.size() - whole)) &&
               whole + header->length <= m_held.size())
            whole += header->length;
        // Something between frames: a frame is sought again from the next byte on.
        const bool lost = !header && whole + 4 <= m_held.size();
        frames += m_held.left(whole);
        m_held.remove(0, whole + (lost ? 1 : 0));
        if (!lost)
            return frames;
        m_seeking = true;
    }
}

void Mp3Joins::connectionEnded() {
    if (m_mode == Mode::Frames)
        m_held.clear();
    else if (m_mode == Mode::Unknown && !m_held.isEmpty())
        m_mode = Mode::Raw; // what came held no frames: it is kept as it came, by rest() or the next take()
    m_seeking = true;
}

QByteArray Mp3Joins::rest() {
    QByteArray held = std::exchange(m_held, QByteArray());
    return m_mode == Mode::Frames ? QByteArray() : held;
}

} // namespace recording
