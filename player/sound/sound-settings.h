#pragma once
// The listener's sound settings in the settings store's section "Sound": the output (`Device`, the
// sound server's name for it, empty for its default), the equalizer (`Equalizer` "1" on, `Preamp` and
// `Bands` in dB, the ten bands joined by ",", `Preset` the name of the preset chosen last), even
// loudness (`Level` "1" on), and beside them each station's own values under keys made from its
// address (StationKey). Values read are checked: a value out of range is brought into it, one that
// is no number leaves the default.

#include "platform/media/equalizer.h"

#include <QString>
#include <optional>

namespace sound {

struct SoundSettings {
    QString device;
    platform::media::Equalizer equalizer;
    QString preset;
    bool level = false;
};

// The settings as stored; the defaults for what is missing or unreadable (the equalizer off, at libVLC's
// "Flat" preset). Never throws.
SoundSettings ReadSoundSettings();
// Throws RuntimeError when the store cannot keep them.
void SaveSoundSettings(const SoundSettings &settings);

// `name` followed by a key of the station's own: the SHA-1 of its address in hexadecimal, so any
// address (slashes, any letters, any length) makes a key the store keeps apart from every other,
// whatever its letter case rules.
QString StationKey(const QString &name, const QString &address);

// The volume (0 to 100) last set while the station at `address` played; nothing when none was.
std::optional<int> StationVolume(const QString &address);
// Throws RuntimeError when the store cannot keep it.
void SaveStationVolume(const QString &address, int volume);

// "a,b,…" with the ten bands, and back: nothing unless the text holds exactly ten numbers; each is
// brought within the equalizer's limits.
QString JoinBands(const std::array<float, platform::media::kEqualizerBands> &bands);
std::optional<std::array<float, platform::media::kEqualizerBands>> SplitBands(const QString &text);

} // namespace sound
