// The main window from the keyboard, with real keys from xdotool on the X server: the list's arrows,
// Enter, Space, R, + and −, Ctrl+C, F1, Tab to a picture button (its ring on the screen) and Space
// on it, Ctrl+Q; and every control named and described for screen readers.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "platform/media/media-player-control.h"
#include "player/now-playing/now-playing-line.h"
#include "player/session/recording.h"
#include "player/window/FrmFM.h"
#include "player/window/display-area.h"
#include "player/window/picture-box.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/screen-text.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QtTest>

class KeyboardTest : public QObject {
    Q_OBJECT
private:
    QString radio;
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    void load() {
        env = std::make_unique<TestEnvironment>();
        common::WriteStationFile(env->path("Player.dll"),
                                 {{"First Radio", "http://127.0.0.1:9/"}, {"Tone Radio", radio}});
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

        press("space");
        QTRY_VERIFY(!window->Session.StationPlaying());
        press("space");
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        press("space");
        QTRY_VERIFY(!window->Session.StationPlaying());

        // Tab reaches the picture buttons, which show the focus on the screen; Space then presses
        // the focused button (Stop), not the window's Space (which would play).
        const QImage unfocused = ScreenShot(window->PicStop);
        press("Tab");
        QTRY_COMPARE(window->focusWidget(), window->PicPlay);
        press("Tab");
        QTRY_COMPARE(window->focusWidget(), window->PicStop);
        QTRY_VERIFY(ScreenShot(window->PicStop) != unfocused);
        press("space");
        QTest::qWait(1000);
        QVERIFY(!window->Session.StationPlaying());

        press("F1");
        QTRY_VERIFY(window->PicAboutMe->isVisible());
        press("ctrl+q");
        QTRY_COMPARE(env->endedWith, 0);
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
