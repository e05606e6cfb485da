#pragma once
// The header pages of an Ogg stream (Vorbis, Opus, FLAC), kept beside the time-shift buffer: a decoder
// cannot start in the middle of an Ogg stream without the pages its logical stream began with (the
// codec's set-up and comments), so a reader starting there is given them first. A station that sends a
// new chain (new headers, often one per song) has one set per chain; each set is kept in memory, as
// its pages in the buffer may already be overwritten.
//
// Pages are found by their capture pattern and length; their checksums are left to the decoder.
// Bounded: a page is at most 64 KiB, a set at most kMaxHeaderBytes (a larger one is not kept: a
// reader starting in its chain gets no headers, and its decoder waits for the next chain), and at
// most kMaxChains sets are kept.

#include <QByteArray>
#include <QByteArrayView>
#include <map>
#include <utility>

namespace platform::stream {

class OggHeaders {
public:
    static constexpr qsizetype kMaxHeaderBytes = 256 * 1024;
    static constexpr qint64 kMaxPageBytes = 27 + 255 + 255 * 255;
    static constexpr qsizetype kMaxChains = 1024;

    // Where a reader that wants to start at a position can start, and what it reads first.
    struct Resume {
        QByteArray headers;
        qint64 position;
    };

    // The stream's next bytes; the first call gives byte 0 of the stream.
    void append(QByteArrayView bytes);
    // The bytes that follow begin anew (a reconnection): a page cut off before them is dropped.
    void restart();
    // For a reader that wants to start at `position`: the header set of the chain that holds it, and
    // `position`, or the end of the chain's header pages when `position` falls among them. Without
    // any chain (no Ogg seen yet), nothing and `position`.
    Resume resumeAt(qint64 position) const;
    // Sets of chains that ended before `position` are no longer needed.
    void forgetBefore(qint64 position);
    // Bytes per second of the current chain, from its pages' positions and granule positions; 0 until
    // two pages with sound have come, or for a codec whose granule rate is not known here.
    qint64 byteRate() const;

private:
    struct Chain {
        QByteArray headers;
        bool complete = false; // a page with sound has followed the headers
        bool tooLarge = false;
    };
    void takePage(qint64 position, QByteArrayView page);

    // The current chain's granule positions per second, and the first and latest of its pages with
    // sound (position, granule position).
    qint64 m_granuleRate = 0;
    std::pair<qint64, qint64> m_firstSound{-1, 0};
    std::pair<qint64, qint64> m_lastSound{-1, 0};

    QByteArray m_pending;   // the start of a page not yet complete
    qint64 m_pendingAt = 0; // its position in the stream
    std::map<qint64, Chain> m_chains;
};

} // namespace platform::stream
