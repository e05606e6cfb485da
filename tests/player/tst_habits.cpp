// The habits of a daily radio through the real start: the station played last is selected at the next
// start and, with Play Last Station at Start on, heard on the null sink; Start in Tray leaves the window
// hidden and the tray icon shown.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "platform/tray/tray-icon.h"
#include "player/startup/ModOthers.h"
#include "player/window/FrmFM.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/test-environment.h"

#include <QListWidget>
#include <QPointer>
#include <QtTest>

class HabitsTest : public QObject {
    Q_OBJECT
private:
    QString radio;

    // Starts the player as the program does; its first window.
    static QPointer<FrmFM> Start(const TestEnvironment &env) {
        QPointer<FrmFM> window = ModOthers::StartPlayer(env.programFolder());
        return window;
    }
    static void End(QPointer<FrmFM> &window) {
        window->PicClose_Click();
        QTRY_VERIFY(window.isNull());
    }

private slots:
    void initTestCase() {
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server of scripts/services/icecast.sh");
        TUNELARK_REQUIRE_SOUND_SERVER();
    }

    void lastStationAtTheNextStart_data() {
        QTest::addColumn<bool>("playAtStart");
        QTest::addColumn<bool>("startInTray");
        QTest::newRow("selected only") << false << false;
        QTest::newRow("played") << true << false;
        QTest::newRow("played from the tray") << true << true;
    }
    void lastStationAtTheNextStart() {
        QFETCH(bool, playAtStart);
        QFETCH(bool, startInTray);
        TestEnvironment env;
        common::WriteStationFile(env.path("Player.dll"),
                                 {{"First Radio", "http://127.0.0.1:9/"}, {"Tone Radio", radio}});
        common::SaveSetting(common::kApplication, "Message", "Show", "1"); // no recording hint

        QPointer<FrmFM> first = Start(env);
        QVERIFY(first);
        QCOMPARE(first->LstStations->currentRow(), 0);
        first->LstStations->setCurrentRow(1);
        first->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(first->IsPlaying(), 15000);
        first->PicStop_Click();
        if (playAtStart)
            first->mnuPlayAtStart->trigger();
        if (startInTray)
            first->mnuStartInTray->trigger();
        End(first);

        SinkRecorder sink;
        QPointer<FrmFM> next = Start(env);
        QVERIFY(next);
        QCOMPARE(next->LstStations->currentRow(), 1);
        QCOMPARE(next->mnuPlayAtStart->isChecked(), playAtStart);
        QCOMPARE(next->isVisible(), !startInTray);
        QCOMPARE(next->Tray->isShown(), startInTray);
        if (playAtStart) {
            QTRY_VERIFY_WITH_TIMEOUT(next->IsPlaying(), 15000);
            QVERIFY2(sink.waitForSound(10000), "the station played at start is not heard");
            QCOMPARE(next->Session.CurrentStationName, QStringLiteral("Tone Radio"));
        } else {
            QTest::qWait(1000);
            QVERIFY(!next->Session.StationPlaying());
        }
        End(next);
    }
};

QTEST_MAIN(HabitsTest)
#include "tst_habits.moc"
