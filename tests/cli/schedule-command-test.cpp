// "tunelark-cli schedule list | add | remove" as listeners use it: the list they see, the systemd user
// units it writes (accepted by systemd-analyze verify, whatever the station's name or the tool's folder
// holds), the units of removed schedules gone, what it refuses, and the user manager missing here.

#include "tests/cli/schedule-fixture.h"

#include <QDate>

namespace {

// What a listener may have in the list: quotes, "%" specifiers, "$" variables, blanks, a new line and a
// backslash at the end.
const QString kHostile = QStringLiteral("Jazz \"FM\" 100% $HOME %n\nExecStartPre=/bin/false \\");
const common::StationList kStations = {
    {QStringLiteral("Morning Radio"), QStringLiteral("http://127.0.0.1:9/morning")},
    {kHostile, QStringLiteral("http://127.0.0.1:9/jazz?a=1&b=%20")},
};

// Today plus one day as YYYY-MM-DD, so a one-time schedule on it is never in the past whenever the
// test runs.
QString Tomorrow() { return QDate::currentDate().addDays(1).toString(Qt::ISODate); }

// The setting names of a unit, in order, "[Section]" lines as they are.
QStringList Keys(const QStringList &lines) {
    QStringList keys;
    for (const QString &line : lines)
        keys << (line.startsWith(u'[') ? line : line.section(u'=', 0, 0));
    return keys;
}

} // namespace

// Each test makes its own ScheduleFixture from kStations, runs the tool through cli() and checks
// what it printed and which files it wrote.
class ScheduleCommandTest : public QObject {
    Q_OBJECT

private slots:
    // Added by name (also a hostile one), by address and per song; listed; each with units that systemd
    // accepts, that hold the calendar of the schedule and run this tool with the schedule's id only.
    void addListAndUnits_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("program"); // the words that start the tool
        // '%tool' is replaced by fixture.tool() in the test, so with a plain folder the unit
        // starts the tool directly.
        QTest::newRow("tool in a plain folder") << kPlainFolder << QStringList{"%tool"};
        // systemd refuses such a program path, not such an argument.
        QTest::newRow("tool in a folder with quotes")
            << kQuotedFolder << QStringList{"/usr/bin/env", "%tool"};
    }
    void addListAndUnits() {
        QFETCH(QString, folder);
        QFETCH(QStringList, program);
        ScheduleFixture fixture(kStations, folder);
        program.replaceInStrings("%tool", fixture.tool());
        // An empty schedule list has a message of its own.
        QCOMPARE(fixture.cli({"schedule", "list"}).out, QStringLiteral("No recordings are scheduled.\n"));

        // In order: a daily one; the hostile name on weekdays given out of order and in mixed
        // case, per song; a one-time one by bare address lasting the full 1440 minutes; the first
        // station's name in lower case for one minute.
        const QStringList adds[] = {
            {"Morning Radio", "--at", "07:05", "--minutes", "60"},
            {kHostile, "--at", "20:15", "--days", "fri,MON", "--minutes", "90", "--per-song"},
            {"http://127.0.0.1:9/other", "--at", "23:59", "--date", Tomorrow(), "--minutes", "1440"},
            {"morning radio", "--at", "00:00", "--minutes", "1"},
        };
        // Ids start at 1 and each add prints only its own id, so the four adds get 1 to 4 in turn.
        for (int id = 1; id <= 4; ++id) {
            const ScheduleFixture::Run added = fixture.cli(QStringList{"schedule", "add"} + adds[id - 1]);
            QCOMPARE(added.exitCode, 0);
            QCOMPARE(added.out, QStringLiteral("%1\n").arg(id));
        }
        // The list shows the hostile name with its new line turned into a space, so each schedule
        // stays on one line.
        const QString hostileOnOneLine = QString(kHostile).replace(u'\n', u' ');
        // Days come out in week order as mon,fri; the lower-case name resolves to the listed
        // 'Morning Radio'; a schedule added by address alone shows that address as its name.
        QCOMPARE(
            fixture.cli({"schedule", "list"}).out,
            QStringLiteral(
                "1  daily 07:05  60 min  whole show  Morning Radio <http://127.0.0.1:9/morning>\n"
                "2  mon,fri 20:15  90 min  per song  %1 <http://127.0.0.1:9/jazz?a=1&b=%20>\n"
                "3  %2 23:59  1440 min  whole show  http://127.0.0.1:9/other <http://127.0.0.1:9/other>\n"
                "4  daily 00:00  1 min  whole show  Morning Radio <http://127.0.0.1:9/morning>\n")
                .arg(hostileOnOneLine, Tomorrow()));

        QStringList units;
        // OnCalendar forms: *-*-* for daily, capitalised weekdays in front, the date itself for a
        // one-time schedule.
        const QString calendars[] = {"*-*-* 07:05:00", "Mon,Fri *-*-* 20:15:00", Tomorrow() + " 23:59:00",
                                     "*-*-* 00:00:00"};
        for (int id = 1; id <= 4; ++id) {
            const QStringList timer = ScheduleFixture::unitLines(fixture.unit(id, "timer"));
            const QStringList service = ScheduleFixture::unitLines(fixture.unit(id, "service"));
            // The exact sequence of keys, so any extra line that the hostile name managed to
            // inject, such as its ExecStartPre=, would show up as an extra key.
            QCOMPARE(Keys(timer), QStringList({"[Unit]", "Description", "[Timer]", "OnCalendar", "Persistent",
                                               "AccuracySec", "Unit", "[Install]", "WantedBy"}));
            QCOMPARE(Keys(service), QStringList({"[Unit]", "Description", "[Service]", "Type", "Environment",
                                                 "Environment", "Environment", "ExecStart"}));
            QVERIFY(timer.contains("OnCalendar=" + calendars[id - 1]));
            QVERIFY(timer.contains("Persistent=false"));
            QVERIFY(timer.contains(QStringLiteral("Unit=tunelark-schedule-%1.service").arg(id)));
            // ExecStart is the service's last line by the key sequence checked above; commandWords
            // splits its value into the words systemd would pass.
            const QString exec = service.last().mid(QStringLiteral("ExecStart=").size());
            // The command holds only the schedule's id, never the station's name or address.
            QCOMPARE(ScheduleFixture::commandWords(exec),
                     program + QStringList({"schedule", "run", QString::number(id)}));
            units << fixture.unit(id, "timer") << fixture.unit(id, "service");
        }
        // The hostile name stays inside its Description=, its specifiers and variables as they are.
        QVERIFY(ScheduleFixture::unitLines(fixture.unit(2, "timer"))
                    .contains(
                        "Description=Tunelark: record Jazz \"FM\" 100%% $HOME %%n ExecStartPre=/bin/false \\ "
                        "(schedule 2)"));
        // An empty answer from verify is expected for all eight unit files of the four schedules.
        QCOMPARE(fixture.verify(units), QString());
    }

    // Removing a schedule removes its units (and the link enabling made), leaves the others, and its id
    // is never given again.
    void removeTakesItsUnits() {
        // The fixture's default folder, with three identical schedules, ids 1 to 3.
        ScheduleFixture fixture(kStations);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(
                fixture.cli({"schedule", "add", "Morning Radio", "--at", "06:00", "--minutes", "5"}).exitCode,
                0);
        // The link that enabling a timer puts in timers.target.wants is made by hand here, so the
        // test needs no user manager.
        const QString link = fixture.unitFolder() + "/timers.target.wants/tunelark-schedule-3.timer";
        QVERIFY(QDir().mkpath(fixture.unitFolder() + "/timers.target.wants"));
        QVERIFY(QFile::link(fixture.unit(3, "timer"), link));

        // Schedule 3 is removed first, then 1, which leaves 2 in the middle.
        QCOMPARE(fixture.cli({"schedule", "remove", "3"}).exitCode, 0);
        QCOMPARE(fixture.cli({"schedule", "remove", "1"}).exitCode, 0);
        QVERIFY(!QFileInfo::exists(fixture.unit(1, "timer")) &&
                !QFileInfo::exists(fixture.unit(1, "service")));
        // isSymLink is checked because exists follows links and is already false for a link left
        // pointing at the removed timer.
        QVERIFY(!QFileInfo::exists(fixture.unit(3, "timer")) && !QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo::exists(fixture.unit(2, "timer")) && QFileInfo::exists(fixture.unit(2, "service")));
        // The new schedule gets 4, not a freed id such as 1 or 3.
        QCOMPARE(fixture.cli({"schedule", "add", "Morning Radio", "--at", "06:00", "--minutes", "5"}).out,
                 QStringLiteral("4\n"));
        QCOMPARE(QDir(fixture.unitFolder()).entryList({"*.timer"}),
                 QStringList({"tunelark-schedule-2.timer", "tunelark-schedule-4.timer"}));
        // Removing an id that is already gone fails with exit code 1 and names the id.
        const ScheduleFixture::Run missing = fixture.cli({"schedule", "remove", "3"});
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(missing.err, QStringLiteral("tunelark-cli: There is no schedule 3.\n"));
    }

    // No user manager runs here (as root in a container): the units are written all the same and the
    // tool says so once per change, on stderr, and succeeds.
    void noUserManager() {
        // The test needs a machine with no user manager; where systemctl --user answers, it fails
        // with this message rather than checking the wrong case.
        QVERIFY2(QProcess::execute("systemctl", {"--user", "show", "--property=Version"}) != 0,
                 "a user manager answers here: this test is for a machine without one");
        ScheduleFixture fixture(kStations);
        const ScheduleFixture::Run added =
            fixture.cli({"schedule", "add", "Morning Radio", "--at", "06:00", "--minutes", "5"});
        QCOMPARE(added.exitCode, 0);
        // One add gives exactly one line on stderr.
        QCOMPARE(added.err.count(u'\n'), 1);
        QVERIFY2(
            added.err.startsWith("tunelark-cli: The schedules are saved, but no systemd user manager took "
                                 "their timers (systemctl --user "),
            qPrintable(added.err));
        QVERIFY(added.err.contains("Tunelark records them itself while it runs."));
        QVERIFY(QFileInfo::exists(fixture.unit(1, "timer")));
    }

    // Expected exit codes: 2 for a malformed or missing argument, 1 for a well-formed one that the
    // rules refuse (a past date, a length out of range, an unknown station or schedule).
    void refuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // Yesterday at noon is in the past whenever the test runs.
        const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        QTest::newRow("once, in the past")
            << QStringList{"add", "Morning Radio", "--at", "12:00", "--date", yesterday, "--minutes", "5"}
            << 1 << yesterday + " 12:00 has passed already.";
        // 0 and 1441 lie just outside the range of 1 to 1440 minutes.
        QTest::newRow("no time")
            << QStringList{"add", "Morning Radio", "--at", "12:00", "--minutes", "0"} << 1
            << "A recording lasts from 1 minute to 24 hours (1440 minutes), not 0 minutes.";
        QTest::newRow("over a day")
            << QStringList{"add", "Morning Radio", "--at", "12:00", "--minutes", "1441"} << 1
            << "A recording lasts from 1 minute to 24 hours (1440 minutes), not 1441 minutes.";
        QTest::newRow("no minutes") << QStringList{"add", "Morning Radio", "--at", "12:00"} << 2
                                    << "--minutes takes a whole number of minutes, from 1 to 1440.";
        QTest::newRow("not a station")
            << QStringList{"add", "Evening Radio", "--at", "12:00", "--minutes", "5"} << 1
            << "'Evening Radio' is neither a station of your list with an http or https "
               "address nor such an address.";
        QTest::newRow("not a time") << QStringList{"add", "Morning Radio", "--at", "25:00", "--minutes", "5"}
                                    << 2 << "--at takes a time HH:MM, not '25:00'.";
        QTest::newRow("no such day") << QStringList{"add",    "Morning Radio", "--at",      "12:00",
                                                    "--days", "mon,xyz",       "--minutes", "5"}
                                     << 2 << "--days takes days such as mon,wed,sat, not 'mon,xyz'.";
        QTest::newRow("date and days")
            << QStringList{"add", "Morning Radio", "--at",     "12:00",     "--days",
                           "mon", "--date",        Tomorrow(), "--minutes", "5"}
            << 2 << "Give --date or --days, not both.";
        // 2027-02-30 has the shape YYYY-MM-DD but is no real date, so it must be refused by its
        // value, not by its shape.
        QTest::newRow("not a date") << QStringList{"add",    "Morning Radio", "--at",      "12:00",
                                                   "--date", "2027-02-30",    "--minutes", "5"}
                                    << 2 << "--date takes a date YYYY-MM-DD, not '2027-02-30'.";
        QTest::newRow("not an id") << QStringList{"remove", "x"} << 2
                                   << "A schedule's id is a whole number from 1 on, not 'x'.";
        // run is the command the service units start; an unknown id is refused there as well.
        QTest::newRow("no such schedule to run") << QStringList{"run", "7"} << 1 << "There is no schedule 7.";
    }
    // Each refused with its reason, and nothing written.
    void refuses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        ScheduleFixture fixture(kStations);
        const ScheduleFixture::Run result = fixture.cli(QStringList{"schedule"} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, QString());
        // Only the start of the message is compared, so text after the reason does not matter.
        QVERIFY2(result.err.startsWith("tunelark-cli: " + error), qPrintable(result.err));
        // A refused command creates neither the list file nor the unit folder.
        QVERIFY(!QFileInfo::exists(fixture.listFile()));
        QVERIFY(!QFileInfo::exists(fixture.unitFolder()));
    }

    // A list file that breaks the rules is refused whole and left as it was: nothing the listener
    // scheduled is lost by rewriting it.
    void damagedListIsKept_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        // Valid JSON cut short inside the schedules array.
        QTest::newRow("not JSON") << QByteArray("{\"nextId\": 2, \"schedules\": [") << "not JSON";
        QTest::newRow("a bad time")
            << QByteArray(
                   R"({"nextId":2,"schedules":[{"id":1,"station":"A","address":"http://a/","at":"7:5",)"
                   R"("repeat":"daily","minutes":5,"perSong":false}]})")
            << "schedule 1: \"at\" is not a time HH:MM";
        QTest::newRow("not a stream's address")
            << QByteArray(R"({"nextId":2,"schedules":[{"id":1,"station":"A","address":"file:///etc/passwd",)"
                          R"("at":"07:05","repeat":"daily","minutes":5,"perSong":false}]})")
            << "schedule 1: \"address\" is not an http or https address";
        // 1e300 is a valid JSON number but is far above the 1000000000 limit named in the message.
        QTest::newRow("a huge id") << QByteArray(R"({"nextId":1e300,"schedules":[]})")
                                   << "\"nextId\" is not a whole number from 1 to 1000000000";
    }
    void damagedListIsKept() {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        ScheduleFixture fixture(kStations);
        QVERIFY(QDir().mkpath(fixture.dataHome() + "/Tunelark"));
        QFile list(fixture.listFile());
        QVERIFY(list.open(QIODevice::WriteOnly) && list.write(content) == content.size());
        list.close();
        // Both a reading and a writing command are refused, so add cannot rewrite the damaged
        // file.
        for (const QStringList &arguments :
             {QStringList{"list"}, QStringList{"add", "Morning Radio", "--at", "06:00", "--minutes", "5"}}) {
            const ScheduleFixture::Run result = fixture.cli(QStringList{"schedule"} + arguments);
            QCOMPARE(result.exitCode, 1);
            QVERIFY2(result.err.contains("is damaged (" + why), qPrintable(result.err));
        }
        // The file is compared byte for byte with what was written at the start.
        QCOMPARE(ScheduleFixture::read(fixture.listFile()).toUtf8(), content);
    }
};

// A main with only a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(ScheduleCommandTest)
#include "schedule-command-test.moc"
