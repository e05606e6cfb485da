// Where the player's features meet, against the real session bus (driven with gdbus as desktops drive
// it), the radio server and the null sink: the desktop's controls across a settings save, a failure's
// box left open while the desktop plays the next station, and the desktop's Play after the tray's Stop.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "platform/dbus/mpris.h"
#include "platform/media/media-player-control.h"
#include "player/startup/ModOthers.h"
#include "player/window/FrmFM.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/mpris-calls.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QtTest>

using mpris_calls::kPlayer;

namespace {

QString ClosedAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()); // closed once the probe goes
}

} // namespace

class SessionSeamsTest : public QObject {
    Q_OBJECT
private:
    QString radio;
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    static QString call(const QString &method) { return mpris_calls::Call(method); }
    static QString property(const QString &name) { return mpris_calls::Property(kPlayer, name); }
    static QString playbackStatus() { return property(QStringLiteral("PlaybackStatus")); }
    template <typename Window> static Window *Shown() {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<Window *>(widget); candidate && candidate->isVisible())
                return candidate;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
                 "needs the private session bus the test command starts");
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server of scripts/services/icecast.sh");
        TUNELARK_REQUIRE_SOUND_SERVER();
    }
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() {
        window.reset();
        env.reset();
    }

    // The settings are saved while a station is paused: the window is unloaded and loaded afresh, the
    // time shift ends with the playback, and the desktop's controls go on working on the new window
    // for the rest of the run.
    void desktopControlsOutliveASettingsSave() {
        common::WriteStationFile(env->path("Player.dll"), {{"Tone Radio", radio}, {"Second Radio", radio}});
        common::SaveSetting(common::kApplication, "Message", "Show", "1"); // no recording hint
        QPointer<FrmFM> first = ModOthers::StartPlayer(env->programFolder());
        QVERIFY(first);
        QVERIFY2(env->boxes.isEmpty(), qPrintable(env->boxes.value(0).text));
        const QPointer<session::ListeningSession> listening = &first->Session;
        QCOMPARE(call(kPlayer + ".Play"), QStringLiteral("()"));
        QTRY_VERIFY_WITH_TIMEOUT(first->IsPlaying(), 15000);
        call(kPlayer + ".Pause");
        QTRY_COMPARE(playbackStatus(), QStringLiteral("(<'Paused'>,)"));
        first->PicOK_Click();
        QTRY_VERIFY(first.isNull());
        QPointer<FrmFM> reloaded = Shown<FrmFM>();
        QVERIFY(reloaded);
        QTRY_COMPARE(playbackStatus(), QStringLiteral("(<'Stopped'>,)")); // the save stopped playback
        QCOMPARE(property("CanSeek"), QStringLiteral("(<false>,)"));

        call(kPlayer + ".Play");
        QTRY_VERIFY_WITH_TIMEOUT(reloaded->IsPlaying(), 15000);
        QCOMPARE(playbackStatus(), QStringLiteral("(<'Playing'>,)"));
        QVERIFY(SetIcecastTitle("After - The Save").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(property("Metadata").contains("'xesam:title': <'The Save'>"), 10000);
        call(kPlayer + ".Next");
        QTRY_COMPARE(reloaded->Session.CurrentStationName, QStringLiteral("Second Radio"));
        QTRY_VERIFY_WITH_TIMEOUT(reloaded->IsPlaying(), 15000);
        call(kPlayer + ".PlayPause");
        QTRY_COMPARE(playbackStatus(), QStringLiteral("(<'Paused'>,)"));
        call(kPlayer + ".Stop");
        QTRY_VERIFY(!reloaded->Session.StationPlaying());
        QCOMPARE(playbackStatus(), QStringLiteral("(<'Stopped'>,)"));
        reloaded->PicClose_Click();
        QTRY_VERIFY(reloaded.isNull());
        QTRY_VERIFY(listening.isNull());
    }

    // A station fails and its box waits for the listener, with events going on underneath; the
    // desktop plays the next station meanwhile. Closing the box leaves that station playing.
    void failureBoxLeavesTheNextStationPlaying() {
        SinkRecorder sink;
        QVERIFY2(sink.error().isEmpty(), qPrintable(sink.error()));
        common::WriteStationFile(env->path("Player.dll"),
                                 {{"Broken", ClosedAddress()}, {"Tone Radio", radio}});
        window.load(env->programFolder());
        window->Form_Load();
        window->show();
        ui::InstallMessageBoxHandler({}); // real boxes, which nobody answers at once
        // Looks for the box from within its own wait, where the listener would be.
        bool checked = false;
        QTimer watch;
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, this, [&] {
            const QPointer<QMessageBox> box = Shown<QMessageBox>();
            if (!box)
                return;
            watch.stop();
            const auto closeBox = qScopeGuard([&] {
                if (box)
                    box->buttons().constFirst()->click();
            });
            QVERIFY(box->text().startsWith("Sorry this station is not available"));
            const QString answer = call(kPlayer + ".Next");
            QVERIFY2(QTest::qWaitFor([&] { return window->IsPlaying(); }, 15000),
                     qPrintable(answer + " " + window->Session.CurrentStationName + " " +
                                QString::number(window->WM->playState())));
            checked = true;
        });
        watch.start();
        window->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(checked, 40000);
        QTRY_VERIFY(Shown<QMessageBox>() == nullptr);
        QCOMPARE(window->Session.CurrentStationName, QStringLiteral("Tone Radio"));
        QVERIFY(window->Session.StationPlaying());
        QVERIFY(window->TmrFlash->isActive());
        QCOMPARE(playbackStatus(), QStringLiteral("(<'Playing'>,)"));
        sink.clear();
        QVERIFY2(sink.waitForSound(5000), "the next station is not heard after the box closed");
    }

    // The tray's Stop stops the sound: the desktop hears so, and its Play (and PlayPause) play the
    // selected station again.
    void desktopPlayAfterTheTraysStop() {
        SinkRecorder sink;
        QVERIFY2(sink.error().isEmpty(), qPrintable(sink.error()));
        common::WriteStationFile(env->path("Player.dll"), {{"Tone Radio", radio}});
        window.load(env->programFolder());
        window->Form_Load();
        for (const char *method : {"Play", "PlayPause"}) {
            window->PicPlay_Click();
            QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
            window->MnuPause->trigger();
            QTRY_COMPARE(playbackStatus(), QStringLiteral("(<'Stopped'>,)"));
            QVERIFY(sink.staysSilent(1000));
            call(kPlayer + u'.' + QLatin1String(method));
            QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
            QCOMPARE(playbackStatus(), QStringLiteral("(<'Playing'>,)"));
            sink.clear();
            QVERIFY2(sink.waitForSound(5000), method);
            window->PicStop_Click();
        }
        QCOMPARE(env->boxes.size(), 0);
    }
};

QTEST_MAIN(SessionSeamsTest)
#include "tst_session_seams.moc"
