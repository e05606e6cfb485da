// The main window from the keyboard, with real keys from xdotool on the X server: the list's arrows,
// Enter, Space (pause and go on, or stop and play where the station cannot be time-shifted),
// Ctrl+Left and Ctrl+End (back and live), R, + and −, Ctrl+C, F1, Tab to a picture button (its ring
// on the screen) and Space on it, Ctrl+Q; and every control named and described for screen readers.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "platform/media/media-player-control.h"
#include "player/now-playing/now-playing-line.h"
#include "player/session/recording.h"
#include "player/window/FrmFM.h"
#include "player/window/display-area.h"
#include "player/window/picture-box.h"
#include "tests/platform/media/media-fixtures.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/screen-text.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using platform::media::MediaPlayerControl;

class KeyboardTest : public QObject {
    Q_OBJECT
private:
    QString radio;
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    void load(const QString &third = QStringLiteral("http://127.0.0.1:9/third")) {
        env = std::make_unique<TestEnvironment>();
        common::WriteStationFile(
            env->path("Player.dll"),
            {{"First Radio", "http://127.0.0.1:9/"}, {"Tone Radio", radio}, {"Third", third}});
        common::SaveSetting(common::kApplication, "Record", "Mode", "Songs");
        window.load(env->programFolder());
        window->Form_Load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(window->winId())}), 0);
        QTRY_VERIFY(window->isActiveWindow());
    }
    static void press(const QString &keys) {
        QCOMPARE(QProcess::execute("xdotool", {"key", "--clearmodifiers", keys}), 0);
    }

private slots:
    void initTestCase() {
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server of scripts/services/icecast.sh");
        TUNELARK_REQUIRE_SOUND_SERVER();
    }
    void cleanup() {
        window.reset();
        env.reset();
    }

    void keysPlayStopRecordAndMore() {
        load();
        QCOMPARE(window->focusWidget(), window->LstStations);
        press("Down");
        QTRY_COMPARE(window->LstStations->currentRow(), 1);
        SinkRecorder sink;
        press("Return");
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QCOMPARE(window->Session.CurrentStationName, QStringLiteral("Tone Radio"));
        QVERIFY2(sink.waitForSound(10000), "Enter played nothing that is heard");
        QElapsedTimer played;
        played.start();

        QVERIFY(SetIcecastTitle("Key Song").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(window->LblNowPlaying->text(), QStringLiteral("Key Song"), 10000);
        press("ctrl+c");
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Tone Radio — Key Song"));

        const int volume = window->WM->volume();
        press("minus");
        QTRY_COMPARE(window->WM->volume(), volume - 5);
        press("plus");
        QTRY_COMPARE(window->WM->volume(), volume);

        press("r");
        QTRY_VERIFY(window->Session.RunningRecording() != nullptr);
        QCOMPARE(window->Tag, FrmFM::kRecordStarted);
        press("r");
        QTRY_VERIFY_WITH_TIMEOUT(window->Session.RunningRecording() == nullptr, 10000);
        QVERIFY(window->Tag.isEmpty());

        // The station's buffer holds it: Space pauses and goes on, Ctrl+Left goes back (as far as the
        // buffer reaches), Ctrl+End to live; the list keeps its place.
        QTest::qWait(std::max<int>(0, 5000 - played.elapsed())); // for the buffer to hold more than the pause
        press("space");
        QTRY_COMPARE(window->WM->playState(), int(MediaPlayerControl::Paused));
        QVERIFY(window->Session.StationPlaying());
        QVERIFY2(sink.staysSilent(1500), "the sound goes on during the pause");
        sink.clear();
        press("space");
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY2(sink.waitForSound(5000), "the sound did not go on after the pause");
        const qint64 paused = window->Session.BehindLiveMs();
        QVERIFY2(paused >= 1500, qPrintable(QString::number(paused)));
        press("ctrl+Left");
        QTRY_VERIFY_WITH_TIMEOUT(window->Session.BehindLiveMs() > paused + 3000, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        press("ctrl+End");
        QTRY_VERIFY(!window->Session.BehindLive());
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY2(window->Session.BehindLiveMs() < 4000,
                 qPrintable(QString::number(window->Session.BehindLiveMs())));
        QCOMPARE(window->LstStations->currentRow(), 1);

        // Tab reaches the picture buttons, which show the focus on the screen; Space then presses
        // the focused button (Stop), not the window's Space (which would pause).
        const QImage unfocused = ScreenShot(window->PicStop);
        press("Tab");
        QTRY_COMPARE(window->focusWidget(), window->PicPlay);
        press("Tab");
        QTRY_COMPARE(window->focusWidget(), window->PicStop);
        QTRY_VERIFY(ScreenShot(window->PicStop) != unfocused);
        press("space");
        QTRY_VERIFY(!window->Session.StationPlaying());

        press("F1");
        QTRY_VERIFY(window->PicAboutMe->isVisible());
        press("ctrl+q");
        QTRY_COMPARE(env->endedWith, 0);
    }

    // A station libVLC plays itself (a file here) has no time-shift buffer: Space stops and plays it,
    // and the time-shift keys leave it alone.
    void spaceStopsAndPlaysWhatCannotBeTimeShifted() {
        QTemporaryDir dir;
        const QString file = dir.filePath("tone.mp3");
        QVERIFY(
            MakeMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=60", "-c:a", "libmp3lame"}, file));
        load(file);
        press("End");
        QTRY_COMPARE(window->LstStations->currentRow(), 2);
        press("Return");
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY(!window->Session.CanTimeShift());
        press("ctrl+Left");
        QTest::qWait(500);
        QVERIFY(window->IsPlaying());
        QVERIFY(!window->Session.BehindLive());
        press("space");
        QTRY_VERIFY(!window->Session.StationPlaying());
        press("space");
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QCOMPARE(window->Session.CurrentStationName, QStringLiteral("Third"));
    }

    void controlsAreNamedForScreenReaders() {
        load();
        const QList<QWidget *> controls = {window->LstStations, window->Display, window->LblNews,
                                           window->LblMessage, window->PicPlay, window->PicStop,
                                           window->PicRecord, window->PicSettings, window->PicAbout,
                                           window->PicClose};
        for (QWidget *control : controls) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(),
                     qPrintable(accessible->text(QAccessible::Name)));
        }
        QAccessibleInterface *play = QAccessible::queryAccessibleInterface(window->PicPlay);
        QCOMPARE(play->text(QAccessible::Name), QStringLiteral("Play"));
        QCOMPARE(play->text(QAccessible::Description), QStringLiteral("Click to Start Playing."));
        QCOMPARE(QAccessible::queryAccessibleInterface(window->PicUp)->text(QAccessible::Description),
                 QStringLiteral("Click & Hold to Scroll Up."));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
