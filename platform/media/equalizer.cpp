/*
 * Reads libVLC's equalizer bands and presets afresh on each call. EqualizerPreset finds a name's
 * index in the preset name list, has libVLC build that preset, copies its preamp and band gains
 * into a plain Equalizer, then releases libVLC's object.
 */
#include "platform/media/equalizer.h"

#include <vlc/vlc.h>

namespace platform::media {

QList<float> EqualizerFrequencies() {
    QList<float> frequencies;
    for (unsigned band = 0; band < libvlc_audio_equalizer_get_band_count(); ++band)
        frequencies.append(libvlc_audio_equalizer_get_band_frequency(band));
    return frequencies;
}

QStringList EqualizerPresetNames() {
    QStringList names;
    for (unsigned preset = 0; preset < libvlc_audio_equalizer_get_preset_count(); ++preset)
        names.append(QString::fromUtf8(libvlc_audio_equalizer_get_preset_name(preset)));
    return names;
}

std::optional<Equalizer> EqualizerPreset(const QString &name) {
    // indexOf compares case-sensitively and takes the first match; an unknown name gives -1.
    const int index = EqualizerPresetNames().indexOf(name);
    if (index < 0)
        return std::nullopt;
    libvlc_equalizer_t *preset = libvlc_audio_equalizer_new_from_preset(static_cast<unsigned>(index));
    if (preset == nullptr)
        return std::nullopt;
    Equalizer equalizer;
    equalizer.on = true;
    equalizer.preampDb = libvlc_audio_equalizer_get_preamp(preset);
    for (int band = 0; band < kEqualizerBands; ++band)
        equalizer.bandsDb[band] =
            libvlc_audio_equalizer_get_amp_at_index(preset, static_cast<unsigned>(band));
    // The Equalizer holds copied numbers, so libVLC's preset can be released at once.
    libvlc_audio_equalizer_release(preset);
    return equalizer;
}

} // namespace platform::media
