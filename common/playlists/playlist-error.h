#pragma once
// The error every playlist reader throws: a missing, oversized, binary or malformed playlist. Its
// message names the playlist and what is wrong, in lower case, to follow "cannot play: " or a
// program's name.

#include <QString>
#include <stdexcept>

namespace common {

struct PlaylistError : std::runtime_error {
    explicit PlaylistError(const QString &text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

} // namespace common
