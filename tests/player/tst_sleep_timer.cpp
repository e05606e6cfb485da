// The sleep timer in the main window, on a clock whose minute the test shortens: the fade heard on the
// test PulseAudio daemon's null sink while the local radio server plays, then silence and Stop; the
// time left on the screen and in the tooltip; cancelling; a recording running at its end is saved.

#include "common/station-file.h"
#include "platform/media/media-player-control.h"
#include "platform/tray/tray-icon.h"
#include "player/recording/recording-folder.h"
#include "player/session/recording.h"
#include "player/window/FrmFM.h"
#include "player/window/ModSysTray.h"
#include "player/window/display-area.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/screen-text.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The mean level of the 100 ms stretches from `fromMs` to `toMs` after the recording began.

} // namespace

class SleepTimerTest : public QObject {
    Q_OBJECT
private:
    QString radio;
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    // A window on the radio server's station, its clock's minute `minuteMs` long, as the environment
    // says it from outside the program.
    void load(int minuteMs) {
        env = std::make_unique<TestEnvironment>();
        qputenv("XDG_CACHE_HOME", env->cacheHome().toLocal8Bit());
        qputenv("TUNELARK_MINUTE_MS", QByteArray::number(minuteMs));
        common::WriteStationFile(env->path("Player.dll"), {{"Tone Radio", radio}});
        window.load(env->programFolder());
        window->Form_Load();
        QCOMPARE(window->Session.Pace.minuteMs(), minuteMs);
        env->answer = ui::Answer::No;
    }
    void play(SinkRecorder &sink) {
        QVERIFY2(!radio.isEmpty(), "needs the radio server that the test command starts");
        window->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY(sink.waitForSound(10000));
    }

private slots:
    void initTestCase() { radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL"); }
    void cleanup() {
        window.reset();
        env.reset();
        qunsetenv("TUNELARK_MINUTE_MS");
    }

    // A minute of 6 s: the fade is its last 3 s. The level on the sink holds, then falls step by step,
    // then the sink is silent and the player stopped as Stop does, its volume back for the next Play.
    void fadesToSilenceThenStops() {
        TUNELARK_REQUIRE_SOUND_SERVER();
        SinkRecorder sink;
        QVERIFY2(sink.error().isEmpty(), qPrintable(sink.error()));
        load(6000);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ModSysTray::SetTrayIcon(*window, ModSysTray::Add);
        play(sink);
        window->WM->setVolume(80);
        QSignalSpy ended(&window->Session, &session::ListeningSession::SleepEnded);

        window->mnuSleep->actions().at(0)->trigger(); // 15 minutes …
        QVERIFY(window->Session.Sleep().remainingSeconds() > 14 * 60);
        QVERIFY(window->Session.Sleep().start(1)); // … then one, as the menu's other lengths do
        sink.clear();
        QVERIFY(window->mnuSleepCancel->isEnabled());
        QTRY_VERIFY(window->Display->state().contains(QStringLiteral("Sleep in 0:5")));
        QTRY_VERIFY(ReadLine(ScreenShot(window->Display, window->Display->stateRect())).contains("Sleep in"));
        QVERIFY(window->Tray->tip().startsWith(QStringLiteral("Sleep in 0:")));

        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
        QVERIFY(!window->Session.StationPlaying());
        QVERIFY(!window->IsPlaying());
        QCOMPARE(window->WM->volume(), 80);
        QVERIFY(!window->mnuSleepCancel->isEnabled());
        QVERIFY(!window->Tray->tip().contains(QStringLiteral("Sleep")));
        QTest::qWait(800); // what the sink still plays
        const std::vector<double> levels = sink.levels();
        QVERIFY(sink.staysSilent(1000));

        const double before = SinkRecorder::MeanLevel(levels, 500, 2800);
        const double steps[] = {SinkRecorder::MeanLevel(levels, 3200, 4000), SinkRecorder::MeanLevel(levels, 4000, 4800),
                                SinkRecorder::MeanLevel(levels, 4800, 5600)};
        qInfo() << "level before the fade" << before << "then" << steps[0] << steps[1] << steps[2];
        QVERIFY(before > 500);
        QVERIFY(steps[0] < before * 0.97);
        QVERIFY(steps[1] < steps[0] * 0.9);
        QVERIFY(steps[2] < steps[1] * 0.9);
        QVERIFY(SinkRecorder::MeanLevel(levels, levels.size() * 100 - 500, levels.size() * 100) < 100);
    }

    // Cancelled in the fade, the volume is the listener's again and no Stop comes; times that cannot
    // be set change nothing.
    void cancelPutsTheVolumeBack() {
        load(6000);
        window->WM->setVolume(70);
        radioclock::SleepTimer &sleep = window->Session.Sleep();
        for (const int minutes : {0, -5, 24 * 60 + 1})
            QVERIFY(!sleep.start(minutes));
        QVERIFY(!sleep.startAt(QTime(), QDateTime::currentDateTime()));
        QVERIFY(!sleep.running());
        QSignalSpy ended(&window->Session, &session::ListeningSession::SleepEnded);
        QVERIFY(sleep.start(1));
        QTRY_VERIFY_WITH_TIMEOUT(window->WM->volume() < 60, 6000);
        window->mnuSleepCancel->trigger();
        QVERIFY(!sleep.running());
        QCOMPARE(window->WM->volume(), 70);
        QTest::qWait(3500);
        QCOMPARE(ended.size(), 0);
        QCOMPARE(window->WM->volume(), 70);
    }

    // A time of day: tomorrow's when today's has passed.
    void sleepsAtATimeOfDay() {
        load(60000);
        radioclock::SleepTimer &sleep = window->Session.Sleep();
        const QDateTime now(QDate(2026, 3, 1), QTime(23, 0));
        QVERIFY(sleep.startAt(QTime(23, 30), now));
        QVERIFY(qAbs(sleep.remainingSeconds() - 30 * 60) <= 1);
        QVERIFY(sleep.startAt(QTime(22, 0), now));
        QVERIFY(qAbs(sleep.remainingSeconds() - 23 * 3600) <= 1);
        QCOMPARE(sleep.remainingText(), QStringLiteral("Sleep in 23:00:00"));
    }

    // Recording from the sound card when the timer ends: the MP3 is saved and nobody is asked to
    // listen to it.
    void recordingAtTheEndIsSaved() {
        TUNELARK_REQUIRE_SOUND_SERVER();
        SinkRecorder sink;
        load(4000);
        env->removeFile("Tunelark.dll");
        QVERIFY(QFile::copy(TUNELARK_ENCODER_LIBRARY, env->path("Tunelark.dll")));
        play(sink);
        QSignalSpy finished(&window->Session, &session::ListeningSession::RecordingFinished);
        QVERIFY(window->Session.Sleep().start(1));
        window->PicRecord_Click(); // returns once the sleep timer has stopped it
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(finished[0][0].toString(), QString());
        const QStringList made = finished[0][1].toStringList();
        QCOMPARE(made.size(), 1);
        QVERIFY(made[0].endsWith(".mp3"));
        QVERIFY(QFileInfo(made[0]).size() > 1000);
        QVERIFY2(env->boxes.isEmpty(), qPrintable(env->boxes.value(0).text));
        QVERIFY(!window->Session.StationPlaying());
        QVERIFY(window->Tag.isEmpty());
    }
};

QTEST_MAIN(SleepTimerTest)
#include "tst_sleep_timer.moc"
