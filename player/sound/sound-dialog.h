#pragma once
// The Sound window of the player's menu: the output the sound goes to, the equalizer (on or off, a
// preset, the preamp and ten bands) and even loudness. A change is heard at once and kept in the
// settings store (sound-settings.h); the window says when the chosen output is not connected.

#include "player/sound/sound-settings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace platform::media {
class MediaPlayer;
}

namespace sound {

class SoundDialog : public QDialog {
    Q_OBJECT
public:
    // `media` must outlive the dialog.
    SoundDialog(platform::media::MediaPlayer &media, QWidget *parent);

    // Reads the outputs and the settings afresh (the window is shown again).
    void refresh();

    QComboBox *outputs() const { return m_outputs; }
    QLabel *outputStatus() const { return m_outputStatus; }
    QCheckBox *equalizerOn() const { return m_equalizerOn; }
    QComboBox *presets() const { return m_presets; }
    QSlider *preamp() const { return m_preamp; }
    QSlider *band(int index) const { return m_bands[index]; }
    QCheckBox *level() const { return m_level; }

private:
    QWidget *createOutputs();
    QWidget *createEqualizer();
    void showEqualizer();
    void outputChosen();
    void presetChosen();
    // The equalizer's controls moved: heard and kept.
    void equalizerChanged();
    void levelChanged();
    void save();

    platform::media::MediaPlayer &m_media;
    SoundSettings m_settings;
    QComboBox *m_outputs;
    QLabel *m_outputStatus;
    QCheckBox *m_equalizerOn;
    QComboBox *m_presets;
    QSlider *m_preamp;
    std::array<QSlider *, platform::media::kEqualizerBands> m_bands{};
    QCheckBox *m_level;
};

} // namespace sound
