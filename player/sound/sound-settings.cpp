/*
 * Reads and writes the listener's sound settings and each station's volume as text values in the
 * settings store's "Sound" section. Reads go through Read, and writes go through Save. Every
 * number read passes a parser that checks it: a value that does not parse leaves the field's
 * default, and a value that parses is brought into range. JoinBands and SplitBands turn the band
 * array into one comma-joined value and back.
 */
#include "player/sound/sound-settings.h"

#include "common/error-handling.h"
#include "common/settings-store.h"

#include <QCryptographicHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

using common::kApplication;
using platform::media::kEqualizerBands;
using platform::media::kEqualizerMaxDb;
using platform::media::kEqualizerMinDb;

namespace sound {

namespace {

const QString kSection = QStringLiteral("Sound");

// value starts empty and is set only when GetSetting returns. A read that fails inside SkipOnError
// therefore yields the empty string, which every parser below treats as no value.
QString Read(const QString &key) {
    QString value;
    common::SkipOnError([&] { value = common::GetSetting(kApplication, kSection, key); });
    return value;
}

// Nothing is caught here, so whatever SaveSetting throws reaches the caller.
void Save(const QString &key, const QString &value) {
    common::SaveSetting(kApplication, kSection, key, value);
}

// Example: " 30 " trims to 30 and is clamped to kEqualizerMaxDb. "abc" fails to parse. Text that
// parses to infinity or NaN is rejected before the clamp.
std::optional<float> Decibels(const QString &text) {
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return std::clamp(value, kEqualizerMinDb, kEqualizerMaxDb);
}

// Keeps four significant digits, so 12.3456 is saved as "12.35" and reads back rounded.
QString Number(float value) { return QString::number(value, 'g', 4); }

} // namespace

// The address's UTF-8 bytes are hashed, and the 20-byte SHA-1 becomes 40 hex characters.
// StationKey("Volume", address) is "Volume." followed by those characters.
QString StationKey(const QString &name, const QString &address) {
    return name + QLatin1Char('.') +
           QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString JoinBands(const std::array<float, kEqualizerBands> &bands) {
    QStringList numbers;
    for (float band : bands)
        numbers.append(Number(band));
    return numbers.join(QLatin1Char(','));
}

// An empty value splits into one empty part and fails the count check. One bad number rejects the
// whole list, so the bands are never half read.
std::optional<std::array<float, kEqualizerBands>> SplitBands(const QString &text) {
    const QStringList numbers = text.split(QLatin1Char(','));
    if (numbers.size() != kEqualizerBands)
        return std::nullopt;
    std::array<float, kEqualizerBands> bands{};
    for (int band = 0; band < kEqualizerBands; ++band) {
        const std::optional<float> value = Decibels(numbers[band]);
        if (!value)
            return std::nullopt;
        bands[band] = *value;
    }
    return bands;
}

SoundSettings ReadSoundSettings() {
    SoundSettings settings;
    // libVLC's equalizer takes 12 dB off at its preamp's 0 dB; its "Flat" preset (this, asked of
    // nothing: reading the settings at start-up must not load libVLC) hears as without it.
    settings.equalizer.preampDb = platform::media::kFlatPreampDb;
    settings.device = Read(QStringLiteral("Device")).trimmed();
    // Only the exact text "1" turns these on; " 1" or "true" reads as off, since they are not
    // trimmed.
    settings.equalizer.on = Read(QStringLiteral("Equalizer")) == QLatin1String("1");
    settings.equalizer.preampDb =
        Decibels(Read(QStringLiteral("Preamp"))).value_or(settings.equalizer.preampDb);
    if (const auto bands = SplitBands(Read(QStringLiteral("Bands"))))
        settings.equalizer.bandsDb = *bands;
    // Kept as read, neither trimmed nor checked against the presets.
    settings.preset = Read(QStringLiteral("Preset"));
    settings.level = Read(QStringLiteral("Level")) == QLatin1String("1");
    return settings;
}

// Keys are written one by one. If one throws, the keys before it are already stored and the ones
// after it are not.
void SaveSoundSettings(const SoundSettings &settings) {
    Save(QStringLiteral("Device"), settings.device);
    Save(QStringLiteral("Equalizer"), settings.equalizer.on ? QStringLiteral("1") : QStringLiteral("0"));
    Save(QStringLiteral("Preamp"), Number(settings.equalizer.preampDb));
    Save(QStringLiteral("Bands"), JoinBands(settings.equalizer.bandsDb));
    Save(QStringLiteral("Preset"), settings.preset);
    Save(QStringLiteral("Level"), settings.level ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<int> StationVolume(const QString &address) {
    bool ok = false;
    // Example: "150" is clamped to 100, "-5" to 0, and "abc" gives nothing.
    const int volume = Read(StationKey(QStringLiteral("Volume"), address)).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::clamp(volume, 0, 100);
}

void SaveStationVolume(const QString &address, int volume) {
    // Written as given; the range is applied only when read.
    Save(StationKey(QStringLiteral("Volume"), address), QString::number(volume));
}

} // namespace sound
