#pragma once
// libVLC's ten-band equalizer: its bands, its named presets and the limits of its gains. The values are
// plain numbers, so the player can keep them in its settings; MediaPlayer::setEqualizer applies them.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform::media {

constexpr int kEqualizerBands = 10;
// libVLC's limits for the preamp and for each band, in dB.
constexpr float kEqualizerMinDb = -20.0f;
constexpr float kEqualizerMaxDb = 20.0f;

// The preamp of libVLC's "Flat" preset, whose bands are all 0 dB.
constexpr float kFlatPreampDb = 12;

struct Equalizer {
    bool on = false;
    float preampDb = 0;
    std::array<float, kEqualizerBands> bandsDb{};
};

// The bands' centre frequencies in Hz, lowest first.
QList<float> EqualizerFrequencies();
// libVLC's preset names ("Flat", "Classical", …), in its order.
QStringList EqualizerPresetNames();
// The preset `name` (switched on), or nothing when libVLC has no preset of that name.
std::optional<Equalizer> EqualizerPreset(const QString &name);

} // namespace platform::media
