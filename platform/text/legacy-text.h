#pragma once
// Text from bytes whose encoding nobody states: station files written by the old program, song titles
// and station names in a stream. Reentrant.

#include <QByteArray>
#include <QString>

namespace platform::text {

// `bytes` as UTF-8 when they are valid UTF-8, otherwise as Windows-1252.
QString Utf8OrWindows1252(const QByteArray &bytes);

} // namespace platform::text
