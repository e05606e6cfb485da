/*
 * Builds the Sound dialog for choosing the output, setting the equalizer and switching even
 * loudness. Each change goes straight to the media player and is saved at once, so the dialog only
 * needs Close. refresh() fills m_settings from the stored settings, overlays what the media player
 * uses now, and shows it with the widgets' signals blocked. The handlers then work the other way:
 * they read the widgets into m_settings, apply the result and save it. The preset name in
 * m_settings is kept until the listener moves a band.
 */
#include "player/sound/sound-dialog.h"

#include "platform/media/media-player.h"
#include "platform/ui/error-box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

using platform::media::kEqualizerBands;
using platform::media::kEqualizerMaxDb;
using platform::media::kEqualizerMinDb;

namespace sound {

namespace {

// Sliders move in tenths of a dB.
constexpr int kSteps = 10;

// Labels from 1000 Hz up are shown in kHz with three significant digits (14000 → "14k"); lower
// ones are rounded to whole hertz (170.4 → "170").
QString FrequencyLabel(float hertz) {
    return hertz >= 1000 ? QStringLiteral("%1k").arg(double(hertz) / 1000, 0, 'g', 3)
                         : QString::number(std::lround(hertz));
}

// The slider holds tenths of a dB: a page step is 1 dB and a tick every 10 dB. The tooltip turns
// the value back into dB, so -35 shows "-3.5 dB".
QSlider *DecibelSlider(Qt::Orientation orientation, QWidget *parent) {
    auto *slider = new QSlider(orientation, parent);
    slider->setRange(int(kEqualizerMinDb) * kSteps, int(kEqualizerMaxDb) * kSteps);
    slider->setPageStep(kSteps);
    slider->setTickInterval(10 * kSteps);
    slider->setTickPosition(QSlider::TicksBothSides);
    QObject::connect(slider, &QSlider::valueChanged, slider, [slider](int value) {
        slider->setToolTip(QStringLiteral("%1 dB").arg(double(value) / kSteps, 0, 'f', 1));
    });
    return slider;
}

float Decibels(const QSlider *slider) { return float(slider->value()) / kSteps; }

// Rounds to the nearest tenth the slider can hold: 3.47 dB becomes 35, read back as 3.5 dB.
void SetDecibels(QSlider *slider, float decibels) { slider->setValue(int(std::lround(decibels * kSteps))); }

} // namespace

SoundDialog::SoundDialog(platform::media::MediaPlayer &media, QWidget *parent)
    : QDialog(parent), m_media(media) {
    setWindowTitle(QStringLiteral("Sound"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createOutputs());
    layout->addWidget(createEqualizer());
    m_level = new QCheckBox(QStringLiteral("Even loudness: quiet and loud stations sound alike"), this);
    connect(m_level, &QCheckBox::toggled, this, &SoundDialog::levelChanged);
    layout->addWidget(m_level);
    layout->addWidget(buttons);
    refresh();
}

QWidget *SoundDialog::createOutputs() {
    auto *group = new QGroupBox(QStringLiteral("Output"), this);
    m_outputs = new QComboBox(group);
    m_outputStatus = new QLabel(group);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_outputs);
    layout->addWidget(m_outputStatus);
    connect(m_outputs, &QComboBox::activated, this, &SoundDialog::outputChosen);
    return group;
}

QWidget *SoundDialog::createEqualizer() {
    auto *group = new QGroupBox(QStringLiteral("Equalizer"), this);
    m_equalizerOn = new QCheckBox(QStringLiteral("On"), group);
    m_presets = new QComboBox(group);
    m_presets->addItems(platform::media::EqualizerPresetNames());
    m_preamp = DecibelSlider(Qt::Vertical, group);
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_equalizerOn, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Preset"), group), 0, 2, 1, 2, Qt::AlignRight);
    // Columns 1 to kEqualizerBands hold the bands. Starting at column 4 and spanning
    // kEqualizerBands - 3 columns makes the preset list end at the last band's column.
    grid->addWidget(m_presets, 0, 4, 1, kEqualizerBands - 3);
    grid->addWidget(m_preamp, 1, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Preamp"), group), 2, 0, Qt::AlignHCenter);
    const QList<float> frequencies = platform::media::EqualizerFrequencies();
    for (int band = 0; band < kEqualizerBands; ++band) {
        m_bands[band] = DecibelSlider(Qt::Vertical, group);
        grid->addWidget(m_bands[band], 1, band + 1, Qt::AlignHCenter);
        // A band with no frequency in the list gets no label under it.
        if (band < frequencies.size())
            grid->addWidget(new QLabel(FrequencyLabel(frequencies[band]), group), 2, band + 1,
                            Qt::AlignHCenter);
        // This runs only for the listener's own moves, because showEqualizer blocks each band
        // while it sets it.
        connect(m_bands[band], &QSlider::valueChanged, this, [this] {
            m_settings.preset.clear(); // the bands are the listener's own now
            equalizerChanged();
        });
    }
    connect(m_preamp, &QSlider::valueChanged, this, &SoundDialog::equalizerChanged);
    connect(m_equalizerOn, &QCheckBox::toggled, this, &SoundDialog::equalizerChanged);
    connect(m_presets, &QComboBox::activated, this, &SoundDialog::presetChosen);
    return group;
}

void SoundDialog::refresh() {
    // Only the preset name comes from the stored settings alone. Device, equalizer and levelling
    // are taken from what the media player uses now.
    m_settings = ReadSoundSettings();
    m_settings.device = m_media.outputDevice();
    m_settings.equalizer = m_media.equalizer();
    m_settings.level = m_media.levelling();
    QList<platform::media::OutputDevice> devices;
    ui::RunShowingErrors([&] { devices = m_media.outputDevices(); });
    const QSignalBlocker block(m_outputs);
    m_outputs->clear();
    m_outputs->addItem(QStringLiteral("The sound server's default output"), QString());
    for (const platform::media::OutputDevice &device : devices)
        m_outputs->addItem(device.description.isEmpty() ? device.name : device.description, device.name);
    // A stored device that is not in the list gives -1, so the first entry, the sound server's
    // default, is shown instead.
    const int chosen = m_outputs->findData(m_settings.device);
    m_outputs->setCurrentIndex(std::max(chosen, 0));
    m_outputStatus->setText(
        m_media.outputDeviceMissing()
            ? QStringLiteral("%1 is not connected: the default output plays.").arg(m_settings.device)
            : QString());
    // Hidden when empty so it takes no room.
    m_outputStatus->setVisible(!m_outputStatus->text().isEmpty());
    showEqualizer();
    const QSignalBlocker blockLevel(m_level);
    m_level->setChecked(m_settings.level);
}

void SoundDialog::showEqualizer() {
    // Without the blockers, setting the widgets would call equalizerChanged. That would apply the
    // values again, save them, and clear the preset when a band moved.
    const QSignalBlocker blockOn(m_equalizerOn), blockPresets(m_presets), blockPreamp(m_preamp);
    m_equalizerOn->setChecked(m_settings.equalizer.on);
    // An empty or unknown preset name gives -1, which leaves the list with no selection.
    m_presets->setCurrentIndex(m_presets->findText(m_settings.preset));
    SetDecibels(m_preamp, m_settings.equalizer.preampDb);
    for (int band = 0; band < kEqualizerBands; ++band) {
        const QSignalBlocker blockBand(m_bands[band]);
        SetDecibels(m_bands[band], m_settings.equalizer.bandsDb[band]);
    }
}

void SoundDialog::outputChosen() {
    m_settings.device = m_outputs->currentData().toString();
    m_media.setOutputDevice(m_settings.device);
    // The default entry carries an empty name. Once the player is past Ready, a message says that
    // the change only takes effect from the next station or Play.
    m_outputStatus->setText(m_settings.device.isEmpty() &&
                                    m_media.playState() != platform::media::MediaPlayer::Ready
                                ? QStringLiteral("The default output plays from the next station or Play.")
                                : QString());
    m_outputStatus->setVisible(!m_outputStatus->text().isEmpty());
    save();
}

void SoundDialog::presetChosen() {
    const std::optional<platform::media::Equalizer> preset =
        platform::media::EqualizerPreset(m_presets->currentText());
    if (!preset)
        return;
    // The preset replaces the whole equalizer in m_settings, and showEqualizer then shows it
    // without firing the change handlers.
    m_settings.equalizer = *preset;
    m_settings.preset = m_presets->currentText();
    showEqualizer();
    m_media.setEqualizer(m_settings.equalizer);
    save();
}

void SoundDialog::equalizerChanged() {
    // The preset name is cleared only by a band's handler. A change to the preamp or the On box
    // keeps the preset selected.
    if (m_settings.preset.isEmpty())
        m_presets->setCurrentIndex(-1);
    m_settings.equalizer.on = m_equalizerOn->isChecked();
    m_settings.equalizer.preampDb = Decibels(m_preamp);
    for (int band = 0; band < kEqualizerBands; ++band)
        m_settings.equalizer.bandsDb[band] = Decibels(m_bands[band]);
    m_media.setEqualizer(m_settings.equalizer);
    save();
}

void SoundDialog::levelChanged() {
    m_settings.level = m_level->isChecked();
    m_media.setLevelling(m_settings.level);
    save();
}

void SoundDialog::save() {
    ui::RunShowingErrors([this] { SaveSoundSettings(m_settings); });
}

} // namespace sound
