#pragma once
// An MP3 stream joined from several connections, kept decodable at the joins: whole frames are passed
// on, the frame a dropped connection cut off is left out, and what a new connection sends before its
// first frame is skipped. A stream in which no frames are found passes as it comes. At most one frame
// (and, while the first frame of a connection is looked for, kMaxSeekBytes) is held.

#include <QByteArray>
#include <QByteArrayView>

namespace recording {

class Mp3Joins {
public:
    static constexpr qsizetype kMaxSeekBytes = 64 * 1024;

    // The bytes to write now of the next `audio` the connection sent.
    QByteArray take(QByteArrayView audio);
    // The connection ended: the frame it cut off is left out, and the next one starts at a frame.
    void connectionEnded();
    // The recording ends: what is held to write as it is (nothing of a frame cut off at the end).
    QByteArray rest();

private:
    enum class Mode { Unknown, Frames, Raw };
    // Drops what comes before the first frame that the next frame's header follows; false while it is
    // not known yet.
    bool seekFrame();

    Mode m_mode = Mode::Unknown;
    bool m_seeking = true;
    QByteArray m_held;
};

} // namespace recording
