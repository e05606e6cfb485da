/*
 * Provides the "schedule" group: adding, listing, removing and running scheduled recordings, with
 * running handled by RunSchedule. Each change loads the whole schedule list, edits it in memory
 * and writes it back through SaveList. OrFail turns a load or save failure into a bad-input error.
 * Add checks every option and resolves the station before the schedule list is loaded, so a
 * rejected command leaves the file untouched. Malformed options end with exit 2, while a station
 * or schedule that cannot be used ends with exit 1.
 */
#include "cli/schedule-command.h"

#include "cli/schedule-run.h"
#include "cli/station-file-access.h"
#include "common/runtime-error.h"
#include "common/schedules/schedule-timers.h"
#include "common/user-data.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QUrl>

namespace cli {

namespace {

// A RuntimeError from reading the schedule file ends the command as bad input (exit 1).
common::ScheduleList LoadList() {
    return OrFail([] { return common::LoadScheduleList(common::ScheduleFilePath()); });
}

// A RuntimeError while saving ends the command as bad input. A non-empty text returned by
// SaveSchedules is only printed as a warning on stderr and leaves the exit status unchanged.
void SaveList(const common::ScheduleList &list) {
    const QString managerProblem = OrFail([&list] {
        return common::SaveSchedules(list, QCoreApplication::applicationFilePath(),
                                     common::ScheduleFilePath());
    });
    if (!managerProblem.isEmpty())
        WriteErr(
            QStringLiteral("%1: %2\n").arg(kToolName, OnOneLine(common::NoUserManagerText(managerProblem))));
}

// The station STATION names: a name in the listener's list (exactly, else without regard to case), or
// an address, named as the list names it when it is there.
common::Station StationFrom(const QString &text) {
    // Without a station list file the list is empty, so only an address can be accepted.
    const QString listPath = common::StationListPath(QCoreApplication::applicationDirPath());
    const common::StationList stations =
        QFileInfo::exists(listPath) ? LoadStationFile(listPath) : common::StationList();
    // The case-sensitive pass covers the whole list before the case-insensitive one, so an exact
    // "Jazz" wins over an earlier "jazz". Only stations whose address passes IsStreamAddress can
    // match by name.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (const common::Station &station : stations)
            if (station.name.compare(text, sensitivity) == 0 && common::IsStreamAddress(station.address))
                return station;
    // The text is cut to 200 characters in the message.
    if (!common::IsStreamAddress(text))
        throw BadInput(QStringLiteral("'%1' is neither a station of your list with an http or https address "
                                      "nor such an address.")
                           .arg(text.left(200)));
    // An address already in the list takes that station's name; otherwise the address serves as
    // both name and address.
    for (const common::Station &station : stations)
        if (station.address == text)
            return station;
    return common::Station{text, text};
}

int Add(const ParsedCommand &command) {
    common::Schedule schedule;
    // An invalid time is a usage error (exit 2), not bad input.
    schedule.start = QTime::fromString(command.value, QStringLiteral("HH:mm"));
    if (!schedule.start.isValid())
        throw CliError{kExitUsage, QStringLiteral("--at takes a time HH:MM, not '%1'.").arg(command.value)};
    // A left-out option yields an empty string, which fails toInt. Only whether the value is a
    // whole number is checked here.
    const QString minutes = command.options.value(QStringLiteral("minutes"));
    bool isNumber = false;
    schedule.minutes = minutes.toInt(&isNumber);
    if (!command.options.contains(QStringLiteral("minutes")) || !isNumber)
        throw CliError{kExitUsage, QStringLiteral("--minutes takes a whole number of minutes, from 1 to %1.")
                                       .arg(common::kMaxScheduleMinutes)};
    const bool hasDate = command.options.contains(QStringLiteral("date"));
    const bool hasDays = command.options.contains(QStringLiteral("days"));
    // With neither option, repeat, date and days keep the Schedule's defaults.
    if (hasDate && hasDays)
        throw CliError{kExitUsage, QStringLiteral("Give --date or --days, not both.")};
    if (hasDate) {
        schedule.repeat = common::ScheduleRepeat::Once;
        schedule.date = QDate::fromString(command.options.value(QStringLiteral("date")), Qt::ISODate);
        if (!schedule.date.isValid())
            throw CliError{kExitUsage, QStringLiteral("--date takes a date YYYY-MM-DD, not '%1'.")
                                           .arg(command.options.value(QStringLiteral("date")))};
    } else if (hasDays) {
        schedule.repeat = common::ScheduleRepeat::Weekly;
        // An empty result means the text did not read as days, which is a usage error.
        const auto days = common::DaysFromText(command.options.value(QStringLiteral("days")));
        if (!days)
            throw CliError{kExitUsage, QStringLiteral("--days takes days such as mon,wed,sat, not '%1'.")
                                           .arg(command.options.value(QStringLiteral("days")))};
        schedule.days = *days;
    }
    schedule.perSong = command.flags.contains(QStringLiteral("per-song"));
    // The station is resolved only after every option is accepted; its failures are bad input
    // (exit 1).
    const common::Station station = StationFrom(command.positional.first());
    schedule.station = station.name;
    schedule.address = station.address;
    // The whole schedule is checked against the current time, and any problem text ends the
    // command with exit 1.
    if (const QString problem = common::ScheduleProblem(schedule, QDateTime::currentDateTime());
        !problem.isEmpty())
        throw BadInput(problem);

    common::ScheduleList list = LoadList();
    // Either limit refuses the new schedule before anything is written.
    if (list.schedules.size() >= common::kMaxSchedules || list.nextId >= common::kMaxScheduleId)
        throw BadInput(
            QStringLiteral("The list holds as many schedules as it can (%1).").arg(list.schedules.size()));
    // Add only ever raises nextId, so an id freed by Remove is not handed out again here.
    schedule.id = list.nextId++;
    list.schedules.append(schedule);
    SaveList(list);
    // Only the id, alone on a line, so a script can capture it.
    WriteOut(QStringLiteral("%1\n").arg(schedule.id));
    return kExitOk;
}

// Prints a note for an empty list, otherwise one ScheduleLine per schedule.
int List(const ParsedCommand &) {
    const common::ScheduleList list = LoadList();
    if (list.schedules.isEmpty())
        WriteOut(QStringLiteral("No recordings are scheduled.\n"));
    for (const common::Schedule &schedule : list.schedules)
        WriteOut(common::ScheduleLine(schedule) + u'\n');
    return kExitOk;
}

int Remove(const ParsedCommand &command) {
    const int id = ScheduleIdFrom(command.positional.first());
    common::ScheduleList list = LoadList();
    // Every schedule with that id is removed. When none matched, the list is not saved and the
    // exit status is 1.
    const qsizetype removed = list.schedules.removeIf([id](const common::Schedule &s) { return s.id == id; });
    if (removed == 0)
        throw BadInput(QStringLiteral("There is no schedule %1.").arg(id));
    SaveList(list);
    return kExitOk;
}

} // namespace

// The "add" entry needs STATION and --at (its value option is not optional). Its date, days and
// minutes are further options, which the parser never requires, so Add itself enforces --minutes.
// The "run" entry takes --minutes as its optional value option.
CommandGroup ScheduleCommands() {
    return CommandGroup{
        QStringLiteral("schedule"),
        QStringLiteral("Record stations at set times, whether or not the player runs."),
        {
            {QStringLiteral("list"), QString(), QStringLiteral("List the scheduled recordings."),
             QStringLiteral("Lists the scheduled recordings, one a line: id, when, how long, whole show or\n"
                            "per song, station and address. The list is kept in\n"
                            "$XDG_DATA_HOME/Tunelark/Schedules.json, shared with the player.\n"),
             0, QString(), List},
            {QStringLiteral("add"),
             QStringLiteral(
                 "STATION --at HH:MM [--date YYYY-MM-DD | --days mon,tue,...] --minutes N [--per-song]"),
             QStringLiteral("Schedule a recording; prints its id."),
             QStringLiteral(
                 "Schedules a recording of STATION, a station's name in your station list or an\n"
                 "http or https address, at HH:MM for N minutes (1 to 1440): once on the --date,\n"
                 "weekly on the --days, or every day without either. The whole show goes into\n"
                 "one file, or with --per-song one file per song, in the music folder. Prints the\n"
                 "new schedule's id. Each schedule gets a systemd user timer and service,\n"
                 "$XDG_CONFIG_HOME/systemd/user/tunelark-schedule-ID.timer and .service, which the\n"
                 "user manager is asked to start; a time missed while the computer was off is\n"
                 "not made up for. When no user manager answers, the units wait for the next\n"
                 "login and the player records the schedules itself while it runs.\n"),
             1,
             QStringLiteral("at"),
             Add,
             false,
             {QStringLiteral("date"), QStringLiteral("days"), QStringLiteral("minutes")},
             {QStringLiteral("per-song")}},
            {QStringLiteral("remove"), QStringLiteral("ID"), QStringLiteral("Remove a scheduled recording."),
             QStringLiteral("Removes the schedule ID, its timer and its service.\n"), 1, QString(), Remove},
            {QStringLiteral("run"), QStringLiteral("ID [--minutes N]"),
             QStringLiteral("Record a scheduled show now (what its timer runs)."),
             QStringLiteral(
                 "Records the schedule ID now, for its length or N minutes (a fraction is\n"
                 "allowed, e.g. for a test): the whole show into\n"
                 "\"Recorded_<station>_<ddmmyy>_<hhmm>.<ext>\" in the music folder's Tunelark\n"
                 "folder, as the station sends it, going on in the same file through dropped\n"
                 "connections until the time is up; or, for a per-song schedule, one file per\n"
                 "song as 'rip' makes them. The files are printed when complete. Problems go to\n"
                 "stderr (the journal, under the timer). The exit status is 1 when nothing could\n"
                 "be recorded or the recording ended early (a full disk: the file so far stays).\n"),
             1, QStringLiteral("minutes"), RunSchedule, true},
        }};
}

} // namespace cli
