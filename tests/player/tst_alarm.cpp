// The alarm in the main window, on a clock the test starts just before the alarm's time and runs fast:
// the station connects silently and fades in on the null sink at the time; a station that does not
// answer gives the chime instead, heard on the sink and explained on the screen; Snooze from the
// notification server this test puts on the private bus, and again at its end; Stop from the keyboard
// and the menu; the alarm file and the autostart entry the alarm dialog writes and removes.

#include "common/station-file.h"
#include "platform/media/media-player-control.h"
#include "player/clock/alarm-file.h"
#include "player/clock/autostart-entry.h"
#include "player/window/FrmFM.h"
#include "player/window/alarm-dialog.h"
#include "player/window/display-area.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/screen-text.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTimeEdit>
#include <QtTest>

using radioclock::Alarm;
using radioclock::AlarmClock;

// A notification server that keeps the notices with their actions and can press one.
class AlarmNotices : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notice {
        QString summary, body;
        QStringList actions;
    };
    QList<Notice> notices;
    QList<uint> closed;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "alarm-notices");

    bool start() {
        return bus.registerObject("/org/freedesktop/Notifications", this, QDBusConnection::ExportAllSlots) &&
               bus.registerService("org.freedesktop.Notifications");
    }
    ~AlarmNotices() override {
        bus.unregisterService("org.freedesktop.Notifications");
        QDBusConnection::disconnectFromBus("alarm-notices");
    }
    // Presses `key` on the last notice, as a listener's click does.
    void invoke(const QString &key) {
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/Notifications",
                                                         "org.freedesktop.Notifications", "ActionInvoked");
        signal << uint(notices.size()) << key;
        QVERIFY(bus.send(signal));
    }
public slots:
    QStringList GetCapabilities() { return {"body", "actions"}; }
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int) {
        notices.append({summary, body, actions});
        return uint(notices.size());
    }
    void CloseNotification(uint id) { closed.append(id); }
};

class AlarmTest : public QObject {
    Q_OBJECT
private:
    QString radio;
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    // A shown window on `stations`, its clock at `now` today with minutes `minuteMs` long.
    void load(const common::StationList &stations, const QTime &now, int minuteMs) {
        env = std::make_unique<TestEnvironment>();
        qputenv("XDG_CACHE_HOME", env->cacheHome().toLocal8Bit());
        env->removeFile("Process.dll");
        QVERIFY(QFile::copy(PROCESS_CLIP, env->path("Process.dll")));
        common::WriteStationFile(env->path("Player.dll"), stations);
        window.load(env->programFolder());
        window->Form_Load();
        window->Session.Pace.setMinuteMs(minuteMs);
        window->Session.Pace.setNow(QDateTime(QDate::currentDate(), now));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    AlarmClock &alarms() { return window->Session.Alarms(); }
    QString onScreen(const QRect &part) { return ReadLine(ScreenShot(window->Display, part)); }
    static QStringList alarmLines() {
        QFile file(radioclock::AlarmFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

private slots:
    void initTestCase() {
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server that the test command starts");
        TUNELARK_REQUIRE_SOUND_SERVER();
    }
    void cleanup() {
        window.reset();
        env.reset();
    }

    // 07:00 on a minute of 6 s: the station is asked for at 06:59:30 and plays unheard, then rises
    // over its 20 s fade. Snooze from the notification silences it and says until when; Esc stops it,
    // and an alarm that rang once is gone from the list and the file.
    void wakesToTheStationFadingIn() {
        AlarmNotices notices;
        QVERIFY(notices.start());
        load({{"Tone Radio", radio}}, QTime(6, 59, 25), 6000);
        window->WM->setVolume(90);
        SinkRecorder sink;
        QVERIFY2(sink.error().isEmpty(), qPrintable(sink.error()));
        Alarm alarm{QTime(7, 0), Alarm::Repeat::Once, 0, 20, "Tone Radio", radio};
        QCOMPARE(window->Session.SaveAlarms({alarm}), QString());
        QCOMPARE(alarmLines(), QStringList{QString("07:00\tonce\t20\tTone Radio\t") + radio});

        QTRY_COMPARE_WITH_TIMEOUT(alarms().phase(), AlarmClock::Phase::Connecting, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 3000);
        sink.clear();
        QTRY_COMPARE_WITH_TIMEOUT(alarms().phase(), AlarmClock::Phase::Sounding, 5000);
        const std::vector<double> before = sink.levels();
        QVERIFY2(SinkRecorder::MeanLevel(before, 0, int(before.size()) * 100) < 100, "heard before the alarm's time");
        sink.clear();
        QCOMPARE(window->Display->station(), QStringLiteral("Alarm 07:00: S snooze, Esc stop"));
        QCOMPARE(window->Display->state(), QStringLiteral("Tone Radio"));
        QTRY_VERIFY(onScreen(window->Display->stationRect()).contains("Alarm 07"));
        QTest::qWait(2600);
        const std::vector<double> levels = sink.levels();
        const double steps[] = {SinkRecorder::MeanLevel(levels, 0, 600), SinkRecorder::MeanLevel(levels, 700, 1300),
                                SinkRecorder::MeanLevel(levels, 1400, 2000), SinkRecorder::MeanLevel(levels, 2100, 2600)};
        qInfo() << "levels while fading in" << steps[0] << steps[1] << steps[2] << steps[3];
        // PulseAudio hears the lowest volumes as nothing at all.
        QVERIFY(steps[0] <= steps[1]);
        QVERIFY(steps[1] < steps[2] * 0.9);
        QVERIFY(steps[2] < steps[3] * 0.9);
        QVERIFY(steps[3] > 500);
        QCOMPARE(window->WM->volume(), 90);

        QTRY_VERIFY(!notices.notices.isEmpty());
        QCOMPARE(notices.notices.last().summary, QStringLiteral("Alarm 07:00"));
        QCOMPARE(notices.notices.last().actions,
                 (QStringList{"snooze", "Snooze 9 min", "stop", "Stop"}));
        notices.invoke("snooze");
        QTRY_COMPARE(alarms().phase(), AlarmClock::Phase::Snoozed);
        QVERIFY(sink.waitForSilence(3000, 100));
        QVERIFY(!window->Session.StationPlaying());
        QCOMPARE(window->WM->volume(), 90);
        QTRY_COMPARE(notices.closed.size(), 1);
        QCOMPARE(window->Display->station(), QStringLiteral("Snoozed until 07:09"));

        QCOMPARE(QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(window->winId())}), 0);
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(QProcess::execute("xdotool", {"key", "--clearmodifiers", "Escape"}), 0);
        QTRY_COMPARE(alarms().phase(), AlarmClock::Phase::Waiting);
        QVERIFY(alarms().alarms().isEmpty());
        QCOMPARE(alarmLines(), QStringList());
    }

    // A station that takes the connection and never answers: 20 s of the clock after it was asked for,
    // the chime sounds, rising on the sink, and the display says why. Snoozed, it comes back 9
    // minutes later the same way; Stop keeps an alarm that repeats.
    void chimesWhenTheStationDoesNotPlay() {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString address = QStringLiteral("http://127.0.0.1:%1/silent").arg(silent.serverPort());
        AlarmNotices notices;
        QVERIFY(notices.start());
        load({{"Silent Radio", address}}, QTime(6, 59, 25), 1200);
        SinkRecorder sink;
        QCOMPARE(window->Session.SaveAlarms({{QTime(7, 0), Alarm::Repeat::Daily, 0, 10, "Silent Radio", address}}),
                 QString());
        QTRY_COMPARE_WITH_TIMEOUT(alarms().phase(), AlarmClock::Phase::Connecting, 3000);
        QVERIFY(!alarms().chiming());
        QTRY_VERIFY_WITH_TIMEOUT(alarms().chiming(), 3000);
        QVERIFY(sink.waitForSound(5000));
        QCOMPARE(window->Display->station(), QStringLiteral("Alarm 07:00 (chime): S snooze, Esc stop"));
        QCOMPARE(window->Display->state(), QStringLiteral("Silent Radio did not play within 20 s"));
        QTRY_VERIFY(onScreen(window->Display->stateRect()).contains("did not play"));
        QVERIFY(window->Display->isVisible());

        QTRY_VERIFY(!notices.notices.isEmpty());
        notices.invoke("snooze");
        QTRY_COMPARE(alarms().phase(), AlarmClock::Phase::Snoozed);
        QVERIFY(sink.waitForSilence(3000, 100));
        sink.clear();
        QTRY_VERIFY_WITH_TIMEOUT(alarms().chiming(), 15000); // 9 minutes of 1.2 s
        QVERIFY(sink.waitForSound(5000));
        window->mnuStopAlarm->trigger();
        QCOMPARE(alarms().phase(), AlarmClock::Phase::Waiting);
        QVERIFY(sink.waitForSilence(3000, 100));
        QCOMPARE(alarms().alarms().size(), 1);
    }

    // The dialog adds an alarm on chosen days (none chosen is refused) and, asked to, writes the
    // autostart entry starting the program minimised; removing the last alarm removes the entry.
    void dialogKeepsAlarmsAndTheLoginStart() {
        load({{"Tone Radio", radio}}, QTime(12, 0), 60000);
        const QString entry = env->configHome() + "/autostart/org.example.tunelark.Tunelark.desktop";
        QCOMPARE(radioclock::AutostartPath(), entry);
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<AlarmDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->time->setTime(QTime(6, 45));
            dialog->repeat->setCurrentIndex(int(Alarm::Repeat::Days));
            dialog->add->click();
            QCOMPARE(dialog->problem->text(), QStringLiteral("Choose the days the alarm is to sound on."));
            QCOMPARE(dialog->list->count(), 0);
            dialog->days[0]->setChecked(true);
            dialog->days[2]->setChecked(true);
            dialog->add->click();
            QCOMPARE(dialog->list->count(), 1);
            QCOMPARE(dialog->list->item(0)->text(), QStringLiteral("06:45 mon,wed — Tone Radio"));
            dialog->startAtLogin->setChecked(true);
            shown = true;
            dialog->accept();
        });
        window->mnuAlarms->trigger();
        QVERIFY(shown);
        QCOMPARE(alarmLines(), QStringList{QString("06:45\tmon,wed\t60\tTone Radio\t") + radio});
        QFile written(entry);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        QVERIFY2(text.contains("\nExec=\"" + QCoreApplication::applicationFilePath() + "\" --minimized\n"),
                 qPrintable(text));
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(env->boxes.isEmpty());

        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<AlarmDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QVERIFY(dialog->startAtLogin->isChecked());
            dialog->list->setCurrentRow(0);
            dialog->remove->click();
            dialog->accept();
        });
        window->mnuAlarms->trigger();
        QCOMPARE(alarmLines(), QStringList());
        QVERIFY(!QFile::exists(entry));
    }

    // When an alarm rings next, from a Friday 2026-03-06 at 08:00.
    void nextRing_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QDateTime>("next");
        const QDate friday(2026, 3, 6);
        QTest::newRow("once, later today") << "09:15\tonce\t60\tR\thttp://a/" << QDateTime(friday, QTime(9, 15));
        QTest::newRow("once, passed today") << "07:00\tonce\t60\tR\thttp://a/" << QDateTime(friday.addDays(1), QTime(7, 0));
        QTest::newRow("at this minute") << "08:00\tdaily\t60\tR\thttp://a/" << QDateTime(friday.addDays(1), QTime(8, 0));
        QTest::newRow("weekdays over the weekend") << "07:00\tweekdays\t60\tR\thttp://a/" << QDateTime(friday.addDays(3), QTime(7, 0));
        QTest::newRow("chosen days") << "07:00\tsun,wed\t60\tR\thttp://a/" << QDateTime(friday.addDays(2), QTime(7, 0));
    }
    void nextRing() {
        QFETCH(QString, line);
        QFETCH(QDateTime, next);
        const auto alarm = Alarm::fromLine(line);
        QVERIFY(alarm.has_value());
        QCOMPARE(alarm->nextRing(QDateTime(QDate(2026, 3, 6), QTime(8, 0))), next);
        QCOMPARE(Alarm::fromLine(alarm->toLine()), alarm);
    }

    // Stopped while it connects, before its time, an alarm does not come again until its next day.
    void stoppedEarlyWaitsForItsNextDay() {
        radioclock::Pace pace;
        pace.setMinuteMs(600);
        pace.setNow(QDateTime(QDate(2026, 3, 6), QTime(6, 59, 35)));
        AlarmClock clock(pace, [] { return true; });
        clock.setAlarms({{QTime(7, 0), Alarm::Repeat::Daily, 0, 60, "R", "http://127.0.0.1:9/"}});
        QTRY_COMPARE_WITH_TIMEOUT(clock.phase(), AlarmClock::Phase::Connecting, 2000);
        clock.stop();
        QTest::qWait(700); // past 07:00 on this clock
        QCOMPARE(clock.phase(), AlarmClock::Phase::Waiting);
        QCOMPARE(clock.ringAt(), QDateTime(QDate(2026, 3, 7), QTime(7, 0)));
    }

    // Lines that are no alarm are told and kept as they are when the list is saved again.
    void unreadableLinesAreKept() {
        load({{"Tone Radio", radio}}, QTime(12, 0), 60000);
        const QString good = "07:30\tweekdays\t60\tTone Radio\t" + radio;
        const QStringList bad = {"25:00\tonce\t60\tX\thttp://127.0.0.1:9/", "07:00\tsometimes\t60\tX\thttp://a/",
                                 "07:00\tonce\t0\tX\thttp://a/", "07:00\tonce\t60\tX\t ", "only one field"};
        QDir().mkpath(QFileInfo(radioclock::AlarmFilePath()).absolutePath());
        QFile file(radioclock::AlarmFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((QStringList{good} + bad).join('\n').toUtf8());
        file.close();
        const radioclock::AlarmFile read = radioclock::ReadAlarms(radioclock::AlarmFilePath());
        QCOMPARE(read.alarms.size(), 1);
        QCOMPARE(read.unreadable, bad);
        for (int line = 2; line <= 6; ++line)
            QVERIFY2(read.error.contains(QString("line %1: ").arg(line)), qPrintable(read.error));
        window.load(env->programFolder());
        QCOMPARE(window->Session.Alarms().alarms().size(), 1);
        QCOMPARE(window->Session.SaveAlarms({}), QString());
        QCOMPARE(alarmLines(), bad);
    }
};

QTEST_MAIN(AlarmTest)
#include "tst_alarm.moc"
