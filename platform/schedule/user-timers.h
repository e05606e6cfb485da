#pragma once
// Timers of the user's systemd manager, as unit files in $XDG_CONFIG_HOME/systemd/user: for each job a
// "<name>.timer" that starts "<name>.service" at its calendar times, and the service that runs the
// job's command. Jobs that start while the machine is off are not run late (Persistent=false).

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace platform::schedule {

struct TimerJob {
    QString name;        // the units' name without suffix; letters, digits and "-" only
    QString description; // any text; escaped on writing
    QString calendar;    // an OnCalendar= expression, made by the caller from checked values
    QStringList command; // the program's absolute path, then its arguments
    QList<std::pair<QString, QString>> environment; // variables the command runs with
};

// $XDG_CONFIG_HOME/systemd/user; not created here.
QString UserUnitFolder();

// What the two units of `job` hold.
QString TimerUnitText(const TimerJob &job);
QString ServiceUnitText(const TimerJob &job);

// The names (without suffix) of the jobs whose units in the folder start with `prefix`.
QStringList WrittenJobs(const QString &prefix);

// Writes the units of `job` into the folder (made when missing), each file atomically. Empty, or why
// it failed.
QString WriteJobUnits(const TimerJob &job);
// Removes the units of the job called `name`. Empty, or why it failed.
QString RemoveJobUnits(const QString &name);

} // namespace platform::schedule
