// Scheduled recordings from the player: the View menu's dialog adds a schedule whose units appear (and
// systemd-analyze accepts) and removes it with them, refuses a time gone by, and says once that no user
// manager takes the timers; with the player running and no user manager, a schedule's time starts its
// recording from the local Icecast server.

#include "common/station-file.h"
#include "player/clock/schedule-dialog.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QtTest>
#include <csignal>

namespace {

// The text of the box the player shows when no systemd user manager takes the timers. BoxesSaying
// counts boxes that start with it, so longer text still matches.
const QString kNoManager =
    QStringLiteral("The schedules are saved, but no systemd user manager took their timers");

// Looks through all the dialog's descendants and returns the first push button whose text equals
// the given text exactly. It returns null when none matches.
QPushButton *Button(const QWidget *dialog, const QString &text) {
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// What `systemd-analyze verify --user` says of the files; empty when it accepts them.
QString Verify(const QStringList &units, const QString &runtime) {
    QProcess analyze;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Uses the owner-only folder the test creates as the verifier's runtime directory, since this
    // machine runs no user manager.
    environment.insert("XDG_RUNTIME_DIR", runtime);
    analyze.setProcessEnvironment(environment);
    // Merges stderr into stdout so that warnings on either channel come back in the one returned
    // string.
    analyze.setProcessChannelMode(QProcess::MergedChannels);
    analyze.start("systemd-analyze", QStringList{"verify", "--user"} + units);
    analyze.waitForFinished(60000);
    const QString said = QString::fromUtf8(analyze.readAll()).trimmed();
    // Any output counts as a complaint, even when the exit code is zero.
    return analyze.exitCode() == 0 && said.isEmpty() ? QString() : said;
}

// Counts the boxes the environment recorded whose text starts with the given prefix. This tells a
// box shown once apart from one shown at every change.
int BoxesSaying(const TestEnvironment &env, const QString &start) {
    return int(std::count_if(env.boxes.cbegin(), env.boxes.cend(),
                             [&](const ui::BoxRequest &box) { return box.text.startsWith(start); }));
}

} // namespace

class SchedulesTest : public QObject {
    Q_OBJECT
private:
    // The Icecast stream address. It is read in initTestCase and used as Tone Radio's address.
    QString radio;

    // Puts the station file and a copy of the command-line tool in the program folder, so the
    // written units name that copy. Recordings land under dataHome/music.
    static void Prepare(const TestEnvironment &env, const common::StationList &stations) {
        common::WriteStationFile(env.path("Player.dll"), stations);
        QVERIFY(QFile::copy(QStringLiteral(TUNELARK_CLI), env.path("tunelark-cli")));
        qputenv("XDG_MUSIC_DIR", (env.dataHome() + "/music").toLocal8Bit());
    }

private slots:
    void initTestCase() {
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server of scripts/services/icecast.sh");
        // execute gives systemctl's exit code. A zero means a user manager answered, which these
        // tests do not expect.
        QVERIFY2(QProcess::execute("systemctl", {"--user", "show", "--property=Version"}) != 0,
                 "a user manager answers here: these tests are for a machine without one");
    }

    void dialogAddsAndRemoves() {
        TestEnvironment env;
        Prepare(env, {{"Morning Radio", "http://127.0.0.1:9/morning"}, {"Tone Radio", radio}});
        TestPlayerWindow window;
        window.load(env.programFolder());
        window->Form_Load();
        window->mnuSchedules->trigger();
        schedules::ScheduleDialog *dialog = window->SchedulesWindow;
        QVERIFY(dialog != nullptr);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->station()->count(), 2);

        // A time gone by is refused with its reason, and nothing is saved.
        dialog->repeat()->setCurrentIndex(0);
        // Yesterday's date makes the time one gone by. The refusal box names that date in ISO
        // form, which the count below matches.
        dialog->date()->setDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(Button(dialog, "Add"), Qt::LeftButton);
        QCOMPARE(BoxesSaying(env, dialog->date()->date().toString(Qt::ISODate)), 1);
        QCOMPARE(dialog->list()->count(), 0);
        // A refused schedule must not even create the units folder.
        QVERIFY(!QFileInfo::exists(env.configHome() + "/systemd/user"));

        dialog->station()->setCurrentIndex(1);
        dialog->time()->setTime(QTime(21, 30));
        // Repeat index 2, together with days 1 and 5, shows as "mon,fri" in the entry. It becomes
        // schedule 1.
        dialog->repeat()->setCurrentIndex(2);
        dialog->day(1)->setChecked(true);
        dialog->day(5)->setChecked(true);
        dialog->minutes()->setValue(45);
        dialog->perSong()->setChecked(true);
        QTest::mouseClick(Button(dialog, "Add"), Qt::LeftButton);
        QCOMPARE(dialog->list()->count(), 1);
        QCOMPARE(dialog->list()->item(0)->text(),
                 QStringLiteral("1  mon,fri 21:30  45 min  per song  Tone Radio <%1>").arg(radio));
        const QString timer = env.configHome() + "/systemd/user/tunelark-schedule-1.timer";
        const QString service = env.configHome() + "/systemd/user/tunelark-schedule-1.service";
        QFile serviceFile(service);
        QVERIFY(serviceFile.open(QIODevice::ReadOnly));
        // ExecStart quotes each argument and runs the copied tool with schedule run and the
        // schedule's number.
        QVERIFY(serviceFile.readAll().contains("ExecStart=\"" + env.path("tunelark-cli").toUtf8() +
                                               "\" \"schedule\" \"run\" \"1\"\n"));
        const QString runtime = env.cacheHome() + "/runtime";
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(Verify({timer, service}, runtime), QString());

        // Said once, not at every change.
        dialog->repeat()->setCurrentIndex(1);
        // Repeat index 1 shows as "daily" below. This second add becomes schedule 2.
        QTest::mouseClick(Button(dialog, "Add"), Qt::LeftButton);
        QCOMPARE(dialog->list()->count(), 2);
        // Two adds, but only one no-manager box.
        QCOMPARE(BoxesSaying(env, kNoManager), 1);

        dialog->list()->setCurrentRow(0);
        QTest::mouseClick(Button(dialog, "Remove"), Qt::LeftButton);
        QCOMPARE(dialog->list()->count(), 1);
        QVERIFY(dialog->list()->item(0)->text().startsWith("2  daily 21:30"));
        // Removing row 0 deletes schedule 1's units and leaves schedule 2's, whose number is kept.
        QVERIFY(!QFileInfo::exists(timer) && !QFileInfo::exists(service));
        QVERIFY(QFileInfo::exists(env.configHome() + "/systemd/user/tunelark-schedule-2.timer"));
    }

    // No user manager: the player says so at its start and records the schedule itself at its time.
    void recordsWhileItRuns() {
        TestEnvironment env;
        Prepare(env, {{"Tone Radio", radio}});
        // The next minute that leaves time to start the player.
        QDateTime start = QDateTime::currentDateTime().addSecs(60);
        // Keeps at least 15 seconds before the chosen minute. At 10:00:50, start is 10:01:50; its
        // seconds exceed 45, so it becomes 10:02:50 and "at" is "10:02", 70 seconds away.
        if (start.time().second() > 45)
            start = start.addSecs(60);
        const QString at = start.toString("HH:mm");
        QProcess add;
        add.start(env.path("tunelark-cli"), {"schedule", "add", "Tone Radio", "--at", at, "--minutes", "1"});
        QVERIFY(add.waitForFinished(30000));
        // The tool prints the new schedule's number, which is 1 in a fresh environment.
        QCOMPARE(add.readAllStandardOutput(), QByteArray("1\n"));

        TestPlayerWindow window;
        window.load(env.programFolder());
        window->Form_Load();
        QTRY_COMPARE(BoxesSaying(env, kNoManager), 1);
        QVERIFY(window->Session.Schedules.running());
        QSignalSpy started(&window->Session.Schedules, &schedules::ScheduleRunner::recordingStarted);
        // Waits up to 150 seconds, which covers the up to two minutes before the chosen minute.
        QVERIFY(started.wait(150000));
        // The signal carries the schedule's number and then the recorder's process id.
        QCOMPARE(started.first().at(0).toInt(), 1);
        const qint64 pid = started.first().at(1).toLongLong();
        QVERIFY(pid > 0);
        // The recording must start within the chosen minute itself.
        QCOMPARE(QTime::currentTime().toString("HH:mm"), at);
        const QString file =
            env.dataHome() + "/music/Tunelark/Recorded_Tone Radio_" + start.toString("ddMMyy_HHmm") + ".mp3";
        // More than 50000 bytes shows the stream is being written to the file named by station and
        // start time.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 50000, 20000);
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        // kill with signal 0 fails once the recorder process has gone.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(pid), 0) != 0, 20000);
        // Only one recording started during the whole wait.
        QCOMPARE(started.size(), 1);
    }
};

QTEST_MAIN(SchedulesTest)
#include "tst_schedules.moc"
