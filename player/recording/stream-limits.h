#pragma once
// What the recordings that read a station over a connection of their own take as the station's silence
// and as its sound coming back after a drop.

#include <QtGlobal>

namespace recording {

// A station that sends nothing for this long has gone away, though the connection may not say so.
constexpr int kSilenceLimitMs = 20000;
// Sound again after a drop once this much audio came (a second of a 128 kbit/s stream): a server that
// answers and closes, or sends a few bytes and closes, is still away, and the time limit runs on.
constexpr qint64 kSoundAgainBytes = 16000;

} // namespace recording
