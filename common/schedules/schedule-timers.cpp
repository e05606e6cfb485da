/*
 * Saves a schedule list and keeps the systemd user units in step with it. SaveSchedules writes the
 * list file first, then writes units built by JobOf for each listed schedule, then removes units
 * left over from schedules no longer listed, and finally starts the current timers. A unit that
 * cannot be written or removed throws, but by then the new list file is already on disk.
 */
#include "common/schedules/schedule-timers.h"

#include "common/runtime-error.h"
#include "platform/schedule/user-manager.h"
#include "platform/schedule/user-timers.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace common {

namespace {

// The unit name is the prefix plus the id, so schedule 3 becomes "tunelark-schedule-3". The
// command carries only the id, so the job reads the station and address from the list when it
// runs.
platform::schedule::TimerJob JobOf(const Schedule &schedule, const QString &toolPath) {
    platform::schedule::TimerJob job;
    job.name = kScheduleUnitPrefix + QString::number(schedule.id);
    job.description =
        QStringLiteral("Tunelark: record %1 (schedule %2)").arg(schedule.station).arg(schedule.id);
    job.calendar = CalendarOf(schedule);
    job.command = {toolPath, QStringLiteral("schedule"), QStringLiteral("run"), QString::number(schedule.id)};
    // The user manager's environment may lack what the listener's session set: the job reads the same
    // list and writes to the same music folder as the program that saved it.
    job.environment = {
        {QStringLiteral("XDG_DATA_HOME"),
         QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)},
        {QStringLiteral("XDG_CONFIG_HOME"),
         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)},
    };
    // XDG_MUSIC_DIR is passed only when this process has it set, so an empty value never overrides
    // the user manager's own.
    if (const QString music = qEnvironmentVariable("XDG_MUSIC_DIR"); !music.isEmpty())
        job.environment.append({QStringLiteral("XDG_MUSIC_DIR"), music});
    return job;
}

RuntimeError UnitError(const QString &why) {
    return RuntimeError(ErrPathFileAccess, why, QStringLiteral("ScheduleTimers"));
}

} // namespace

QString SaveSchedules(const ScheduleList &list, const QString &toolPath, const QString &listPath) {
    WriteScheduleFile(listPath, list);
    QStringList names;
    for (const Schedule &schedule : list.schedules) {
        const platform::schedule::TimerJob job = JobOf(schedule, toolPath);
        if (const QString error = platform::schedule::WriteJobUnits(job); !error.isEmpty())
            throw UnitError(error);
        names << job.name;
    }
    // Any unit already written under the prefix whose name is not in `names` belongs to a removed
    // schedule.
    QStringList removed;
    for (const QString &name : platform::schedule::WrittenJobs(kScheduleUnitPrefix))
        if (!names.contains(name))
            removed << name;
    // A problem stopping the timers is kept and reported, not thrown; removing the units goes
    // ahead regardless.
    QString managerProblem = platform::schedule::StopTimers(removed);
    for (const QString &name : removed)
        if (const QString error = platform::schedule::RemoveJobUnits(name); !error.isEmpty())
            throw UnitError(error);
    const QString started = platform::schedule::StartTimers(names);
    // When both stopping and starting report a problem, only the stopping one is returned.
    return managerProblem.isEmpty() ? started : managerProblem;
}

QString ScheduleToolPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tunelark-cli");
}

QString NoUserManagerText(const QString &why) {
    return QStringLiteral("The schedules are saved, but no systemd user manager took their timers (%1). "
                          "They run when one does, after the next login; until then Tunelark records them "
                          "itself while it runs.")
        .arg(why);
}

} // namespace common
