// The Sound window against what the listener hears on the test sound server: the equalizer cuts its
// band of a tone station and leaves another tone alone, while playing and after a restart; the output
// chosen takes the sound from the first null sink to a second one, and when that one is gone at the
// next start the first plays and the window says so; even loudness brings a station at -30 dBFS and
// one at -6 dBFS together; each station's volume comes back with it, and the desktop's Volume with it.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "platform/media/media-player-control.h"
#include "player/sound/sound-dialog.h"
#include "player/startup/ModOthers.h"
#include "player/window/FrmFM.h"
#include "tests/platform/second-sink.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/mpris-calls.h"
#include "tests/support/screen-text.h"
#include "tests/support/test-environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSlider>
#include <QtTest>
#include <cmath>
#include <memory>

using common::kApplication;

namespace {

// A station on the test server sending a sine of `hertz` whose peaks reach `dbfs`.
std::unique_ptr<IcecastSource> ToneStation(const QString &mount, int hertz, double dbfs) {
    const QString tone = QStringLiteral("aevalsrc=%1*sin(2*PI*%2*t):s=44100")
                             .arg(std::pow(10.0, dbfs / 20), 0, 'f', 5)
                             .arg(hertz);
    return std::make_unique<IcecastSource>(mount, QStringLiteral("Tone %1 Hz").arg(hertz), tone);
}

} // namespace

class SoundTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<IcecastSource> kilohertz, hundred, quiet, loud;

    // Gives the program folder `stations` (at the first start) and starts the player as the program does.
    static QPointer<FrmFM> Start(const TestEnvironment &env, const common::StationList &stations = {}) {
        if (!stations.isEmpty()) {
            common::WriteStationFile(env.path("Player.dll"), stations);
            common::SaveSetting(kApplication, "Message", "Show", "1"); // no recording hint
        }
        return ModOthers::StartPlayer(env.programFolder());
    }
    static void End(QPointer<FrmFM> &window) {
        window->PicClose_Click();
        QTRY_VERIFY(window.isNull());
    }
    // Plays the station in `row` and waits until it is heard.
    static void Play(FrmFM *window, int row, SinkRecorder &sink) {
        window->LstStations->setCurrentRow(row);
        sink.clear();
        window->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY2(sink.waitForSound(10000, 20), "the station is not heard");
        QTest::qWait(1500); // the stream settles in libVLC's cache
    }
    // The level of the station in `row` on `sink`, in dBFS.
    static double Hear(FrmFM *window, int row, SinkRecorder &sink) {
        Play(window, row, sink);
        return sink.levelDb(2000);
    }
    static sound::SoundDialog *OpenSound(FrmFM *window) {
        window->mnuSound->trigger();
        sound::SoundDialog *dialog = window->SoundWindow;
        return dialog != nullptr && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }
    static int KilohertzBand() { return int(platform::media::EqualizerFrequencies().indexOf(1000.0f)); }

private slots:
    void initTestCase() {
        TUNELARK_REQUIRE_SOUND_SERVER();
        kilohertz = ToneStation("/sound-1k", 1000, -12);
        hundred = ToneStation("/sound-100", 100, -12);
        quiet = ToneStation("/sound-quiet", 1000, -30);
        loud = ToneStation("/sound-loud", 1000, -6);
        for (IcecastSource *source : {kilohertz.get(), hundred.get(), quiet.get(), loud.get()}) {
            const QString error = source->start();
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QVERIFY(KilohertzBand() >= 0);
    }

    // A case that failed half-way leaves no player sounding into the next.
    void cleanup() {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<FrmFM *>(widget)) {
                QPointer<FrmFM> open(window);
                End(open);
            }
    }

    void equalizerCutsItsBandWhilePlayingAndIsKept() {
        TestEnvironment env;
        SinkRecorder sink;
        QPointer<FrmFM> window = Start(env, {{"Kilohertz", kilohertz->url()}, {"Hundred", hundred->url()}});
        QVERIFY(window);
        const double hundredOff = Hear(window, 1, sink);
        const double kilohertzOff = Hear(window, 0, sink);

        // While the 1 kHz tone plays, its band goes down: heard within a second.
        sound::SoundDialog *dialog = OpenSound(window);
        QVERIFY(dialog);
        QVERIFY(dialog->presets()->findText("Flat") >= 0);
        dialog->equalizerOn()->setChecked(true);
        dialog->band(KilohertzBand())->setValue(-200);
        const double kilohertzCut = sink.levelDb(1000);
        const double hundredCut = Hear(window, 1, sink);
        qInfo("1 kHz tone: %.1f dBFS, with its band at -20 dB %.1f dBFS; 100 Hz tone: %.1f dBFS, then %.1f "
              "dBFS",
              kilohertzOff, kilohertzCut, hundredOff, hundredCut);
        QVERIFY2(kilohertzCut <= kilohertzOff - 15, "the 1 kHz band does not cut its tone by 15 dB");
        QVERIFY2(std::abs(hundredCut - hundredOff) <= 2, "the 100 Hz tone changed by more than 2 dB");
        QCOMPARE(common::GetSetting(kApplication, "Sound", "Equalizer"), QStringLiteral("1"));
        QCOMPARE(common::GetSetting(kApplication, "Sound", "Bands").split(',').value(KilohertzBand()), "-20");
        End(window);

        window = Start(env);
        QVERIFY(window);
        const double kilohertzAfterRestart = Hear(window, 0, sink);
        QVERIFY2(kilohertzAfterRestart <= kilohertzOff - 15, "the equalizer is not back after a restart");
        dialog = OpenSound(window);
        QVERIFY(dialog->equalizerOn()->isChecked());
        QCOMPARE(dialog->band(KilohertzBand())->value(), -200);

        // A preset replaces the bands with libVLC's own.
        dialog->presets()->setCurrentIndex(dialog->presets()->findText("Flat"));
        emit dialog->presets()->activated(dialog->presets()->currentIndex());
        QCOMPARE(dialog->band(KilohertzBand())->value(), 0);
        QCOMPARE(common::GetSetting(kApplication, "Sound", "Preset"), QStringLiteral("Flat"));
        QVERIFY2(std::abs(sink.levelDb(1000) - kilohertzOff) <= 2,
                 "the Flat preset does not sound as no equalizer");
        QVERIFY(env.boxes.isEmpty());
        End(window);
    }

    void chosenOutputPlaysAndIsMissedWhenGone() {
        SecondSink second;
        QVERIFY2(second.loaded(), "pactl cannot add a second null sink");
        TestEnvironment env;
        SinkRecorder first;
        SinkRecorder other(SecondSink::kName + ".monitor");
        QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
        QPointer<FrmFM> window = Start(env, {{"Kilohertz", kilohertz->url()}});
        QVERIFY(window);
        Play(window, 0, first);

        sound::SoundDialog *dialog = OpenSound(window);
        QVERIFY(dialog);
        const int index = dialog->outputs()->findData(SecondSink::kName);
        QVERIFY2(index > 0, "the second sink is not listed");
        QCOMPARE(dialog->outputs()->itemText(index), SecondSink::kDescription);
        dialog->outputs()->setCurrentIndex(index);
        emit dialog->outputs()->activated(index);
        QVERIFY2(other.waitForSound(5000), "the chosen output does not play");
        QVERIFY2(first.staysSilent(2000), "the first output goes on playing");
        QCOMPARE(common::GetSetting(kApplication, "Sound", "Device"), SecondSink::kName);
        End(window);

        // The next start plays there from the first sound.
        window = Start(env);
        QVERIFY(window);
        Play(window, 0, other);
        QVERIFY2(first.staysSilent(2000), "the first output plays after a restart");
        End(window);

        // The chosen output is gone at the next start: the first one plays, and the window says why.
        second.remove();
        window = Start(env);
        QVERIFY(window);
        Play(window, 0, first);
        dialog = OpenSound(window);
        QVERIFY(dialog->outputStatus()->isVisible());
        QCOMPARE(dialog->outputs()->currentIndex(), 0);
        const QString shown = ReadLine(ScreenShot(dialog->outputStatus()));
        QVERIFY2(shown.contains("not connected"), qPrintable("the window shows: " + shown));
        QVERIFY2(env.boxes.isEmpty(), "a message box was shown");
        QCOMPARE(common::GetSetting(kApplication, "Sound", "Device"),
                 SecondSink::kName); // kept for its return
        End(window);
    }

    void evenLoudnessBringsStationsTogether() {
        TestEnvironment env;
        SinkRecorder sink;
        QPointer<FrmFM> window = Start(env, {{"Quiet", quiet->url()}, {"Loud", loud->url()}});
        QVERIFY(window);
        const double quietOff = Hear(window, 0, sink);
        const double loudOff = Hear(window, 1, sink);
        sound::SoundDialog *dialog = OpenSound(window);
        QVERIFY(dialog);
        QVERIFY(!dialog->level()->isChecked());
        dialog->level()->setChecked(true);
        const double loudOn = Hear(window, 1, sink);
        const double quietOn = Hear(window, 0, sink);
        qInfo("-30 dBFS station: %.1f dBFS, -6 dBFS station: %.1f dBFS (%.1f dB apart); with even loudness "
              "%.1f and %.1f dBFS (%.1f dB apart)",
              quietOff, loudOff, loudOff - quietOff, quietOn, loudOn, loudOn - quietOn);
        QVERIFY(loudOff - quietOff >= 22);
        QVERIFY2(std::abs(loudOn - quietOn) <= 6, "even loudness leaves the stations more than 6 dB apart");
        QCOMPARE(common::GetSetting(kApplication, "Sound", "Level"), QStringLiteral("1"));

        // With the equalizer too, the levelling comes after it; off again, the stations are apart again.
        dialog->equalizerOn()->setChecked(true);
        QVERIFY(std::abs(sink.levelDb(1500) - quietOn) <= 2);
        dialog->level()->setChecked(false);
        QVERIFY(std::abs(sink.levelDb(1500) - quietOff) <= 2);
        End(window);
    }

    void everyStationKeepsItsVolume() {
        TestEnvironment env;
        SinkRecorder sink;
        QPointer<FrmFM> window = Start(env, {{"Kilohertz", kilohertz->url()}, {"Hundred", hundred->url()}});
        QVERIFY(window);
        const auto desktopVolume = [] {
            const QString answer = mpris_calls::Property(mpris_calls::kPlayer, "Volume");
            const QRegularExpressionMatch number =
                QRegularExpression(QStringLiteral("<([0-9.]+)>")).match(answer);
            return number.hasMatch() ? std::lround(number.captured(1).toDouble() * 100) : -1L;
        };
        Play(window, 0, sink);
        window->WM->setVolume(30);
        Play(window, 1, sink);
        QCOMPARE(window->WM->volume(), 30); // a station without a volume of its own keeps the bar's
        window->WM->setVolume(70);
        const double hundredAt70 = sink.levelDb(1000);
        Play(window, 0, sink);
        QCOMPARE(window->WM->volume(), 30);
        QTRY_COMPARE(desktopVolume(), 30L);
        Play(window, 1, sink);
        QCOMPARE(window->WM->volume(), 70);
        QTRY_COMPARE(desktopVolume(), 70L);
        const double hundredBack = sink.levelDb(1000);
        qInfo("the 100 Hz station at volume 70: %.1f dBFS, given its volume back: %.1f dBFS", hundredAt70,
              hundredBack);
        QVERIFY2(std::abs(hundredBack - hundredAt70) <= 1.5, "the volume given back is not heard");
        End(window);

        // Kept across runs.
        window = Start(env);
        QVERIFY(window);
        Play(window, 0, sink);
        QCOMPARE(window->WM->volume(), 30);
        End(window);
    }
};

QTEST_MAIN(SoundTest)
#include "tst_sound.moc"
