// The section "Sound" as the player reads it: values from a hand-edited or damaged file are brought
// within libVLC's limits or left at their defaults, and every station's address, whatever it holds,
// makes a key of its own.

#include "common/settings-store.h"
#include "player/sound/sound-settings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using common::kApplication;

// Qt Test runs these slots in declaration order against one configuration folder, so the defaults
// check relies on coming first, before any slot has stored a value.
class SoundSettingsTest : public QObject {
    Q_OBJECT
private:
    // An empty folder kept for the test object's lifetime; initTestCase makes its path the
    // configuration home.
    QTemporaryDir config;

    // Writes raw text under "Sound" without going through SaveSoundSettings, so the reader sees
    // values exactly as a hand edit would leave them.
    static void Store(const QString &key, const QString &value) {
        common::SaveSetting(kApplication, QStringLiteral("Sound"), key, value);
    }

private slots:
    void initTestCase() {
        QVERIFY(config.isValid());
        // Set before any slot reads or saves a setting, pointing the configuration home at the
        // empty folder.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }

    void defaultsAreTheFlatPresetSwitchedOff() {
        const sound::SoundSettings settings = sound::ReadSoundSettings();
        QVERIFY(!settings.equalizer.on);
        QVERIFY(!settings.level);
        QVERIFY(settings.device.isEmpty());
        // The defaults are compared with the "Flat" preset's own values rather than literal
        // numbers.
        const auto flat = platform::media::EqualizerPreset(QStringLiteral("Flat"));
        QVERIFY(flat);
        QCOMPARE(settings.equalizer.preampDb, flat->preampDb);
        QCOMPARE(settings.equalizer.bandsDb, flat->bandsDb);
    }

    void storedValuesAreChecked_data() {
        QTest::addColumn<QString>("preamp");
        QTest::addColumn<QString>("bands");
        QTest::addColumn<float>("readPreamp");
        QTest::addColumn<QString>("readBands");
        // Expected text whenever the stored bands are refused as a whole: the flat defaults as
        // JoinBands writes them.
        const QString flat = QStringLiteral("0,0,0,0,0,0,0,0,0,0");
        QTest::newRow("as saved") << "-3.5"
                                  << "1,2,3,4,-5,6,7,8,9,10" << -3.5f << "1,2,3,4,-5,6,7,8,9,10";
        // Each value is clamped on its own to -20..20 dB: 99 becomes 20, -1e9 becomes -20, 30 and
        // 20.5 become 20, and the other bands pass unchanged.
        QTest::newRow("beyond the limits")
            << "99"
            << "-1e9,30,0,0,0,0,0,0,0,20.5" << 20.f << "-20,20,0,0,0,0,0,0,0,20";
        QTest::newRow("blanks around") << " 2 "
                                       << " 1 , 2,3,4,5,6,7,8,9,10 " << 2.f << "1,2,3,4,5,6,7,8,9,10";
        // Any count other than ten refuses the whole list; it is neither padded nor cut.
        QTest::newRow("nine bands") << "1"
                                    << "1,2,3,4,5,6,7,8,9" << 1.f << flat;
        QTest::newRow("eleven bands") << "1"
                                      << "1,2,3,4,5,6,7,8,9,10,11" << 1.f << flat;
        // Text that is not a number, a non-finite value or an empty value falls back to the
        // defaults: preamp 12 dB and the flat bands.
        QTest::newRow("no numbers") << "loud"
                                    << "a,b,c,d,e,f,g,h,i,j" << 12.f << flat;
        QTest::newRow("not finite") << "nan"
                                    << "inf,0,0,0,0,0,0,0,0,0" << 12.f << flat;
        QTest::newRow("empty") << ""
                               << "" << 12.f << flat;
    }
    void storedValuesAreChecked() {
        QFETCH(QString, preamp);
        QFETCH(QString, bands);
        QFETCH(float, readPreamp);
        QFETCH(QString, readBands);
        Store(QStringLiteral("Preamp"), preamp);
        Store(QStringLiteral("Bands"), bands);
        const sound::SoundSettings settings = sound::ReadSoundSettings();
        QCOMPARE(settings.equalizer.preampDb, readPreamp);
        // Bands are compared as JoinBands text, the form that is saved, so the data rows can hold
        // them as strings.
        QCOMPARE(sound::JoinBands(settings.equalizer.bandsDb), readBands);
    }

    void savedSettingsReadBack() {
        sound::SoundSettings settings;
        settings.device = QStringLiteral("alsa_output.usb-Headset-00.analog-stereo");
        settings.equalizer.on = true;
        settings.equalizer.preampDb = 6.5f;
        settings.equalizer.bandsDb = {-1, -2.5f, 3, 4, -20, 20, 0, 0.1f, 7, 8};
        settings.preset = QStringLiteral("Rock");
        settings.level = true;
        sound::SaveSoundSettings(settings);
        const sound::SoundSettings read = sound::ReadSoundSettings();
        QCOMPARE(read.device, settings.device);
        QCOMPARE(read.equalizer.on, true);
        QCOMPARE(read.equalizer.preampDb, 6.5f);
        QCOMPARE(read.equalizer.bandsDb, settings.equalizer.bandsDb);
        QCOMPARE(read.preset, settings.preset);
        QCOMPARE(read.level, true);
        // Checks the stored text itself: each float is written in its shortest form, so 0.1f
        // appears as "0.1" and -2.5f as "-2.5".
        QCOMPARE(common::GetSetting(kApplication, "Sound", "Bands"),
                 QStringLiteral("-1,-2.5,3,4,-20,20,0,0.1,7,8"));
    }

    void everyStationHasAVolumeOfItsOwn() {
        // Addresses that differ in letter case only, or hold what an INI file or a settings path
        // treats specially, or are long.
        const QStringList addresses = {"http://radio.example/Live",
                                       "http://radio.example/live",
                                       "http://a.example/x=1;y=[2]#frag/../%2F\\",
                                       "http://b.example/" + QString(3000, 'z'),
                                       QStringLiteral("http://ünïcode.example/стрим"),
                                       ""};
        // Stores 0, 10, …, 50, one value per address, after checking that none has a volume yet;
        // if any two keys collided, the second loop would read the later value for both.
        for (int index = 0; index < addresses.size(); ++index) {
            QVERIFY(!sound::StationVolume(addresses[index]));
            sound::SaveStationVolume(addresses[index], index * 10);
        }
        for (int index = 0; index < addresses.size(); ++index) {
            QCOMPARE(sound::StationVolume(addresses[index]), std::optional<int>(index * 10));
            // Whatever the address holds, its case, special characters, 3000 characters or nothing
            // at all, the key is "Volume." followed by exactly 40 lowercase hex digits.
            QVERIFY(sound::StationKey("Volume", addresses[index])
                        .contains(QRegularExpression(QStringLiteral("^Volume\\.[0-9a-f]{40}$"))));
        }
    }

    void storedVolumesAreBounded_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<int>>("read");
        QTest::newRow("in range") << "35" << std::optional<int>(35);
        // Numbers outside 0..100 are clamped to the nearer end, while text that is no number, or a
        // number too large to read, gives no volume at all.
        QTest::newRow("above") << "250" << std::optional<int>(100);
        QTest::newRow("below") << "-4" << std::optional<int>(0);
        QTest::newRow("no number") << "half" << std::optional<int>();
        QTest::newRow("too large a number") << "99999999999999999999" << std::optional<int>();
    }
    void storedVolumesAreBounded() {
        QFETCH(QString, stored);
        QFETCH(std::optional<int>, read);
        // Every row writes the same key for one address, so each row overwrites the last and the
        // rows do not depend on one another.
        const QString address = QStringLiteral("http://bounded.example/");
        // The key comes from StationKey, the same one StationVolume looks up.
        Store(sound::StationKey("Volume", address), stored);
        QCOMPARE(sound::StationVolume(address), read);
    }
};

QTEST_GUILESS_MAIN(SoundSettingsTest)
#include "tst_sound_settings.moc"
