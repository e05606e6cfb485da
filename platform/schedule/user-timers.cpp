/*
 * Builds, lists, writes and removes the two systemd user unit files each job has in the user's
 * config folder. UnitPath joins UserUnitFolder, the job name and a suffix. WriteJobUnits makes the
 * folder, then writes the service and the timer through WriteUnit. RemoveJobUnits deletes the
 * enable link, the timer and the service, in that order. Nothing here talks to the manager itself.
 */
#include "platform/schedule/user-timers.h"

#include "platform/schedule/unit-text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform::schedule {

namespace {

const QString kTimer = QStringLiteral(".timer");
const QString kService = QStringLiteral(".service");

QString UnitPath(const QString &name, const QString &suffix) {
    return UserUnitFolder() + u'/' + name + suffix;
}

// QSaveFile writes to a temporary file and replaces `path` only on commit. A failed or short write
// therefore leaves any earlier unit as it was.
QString WriteUnit(const QString &path, const QString &text) {
    const QByteArray content = text.toUtf8();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return QString();
    return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
}

} // namespace

QString UserUnitFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/systemd/user");
}

// Persistent=false keeps missed calendar times from running at the next start. AccuracySec=1s
// keeps the manager from moving the start within its default accuracy window.
QString TimerUnitText(const TimerJob &job) {
    return QStringLiteral("[Unit]\nDescription=%1\n\n"
                          "[Timer]\nOnCalendar=%2\nPersistent=false\nAccuracySec=1s\nUnit=%3\n\n"
                          "[Install]\nWantedBy=timers.target\n")
        .arg(LineValue(job.description), job.calendar, job.name + kService);
}

// Each pair becomes its own Environment= line before ExecStart. With no environment, %2 is empty
// and ExecStart follows Type=exec directly.
QString ServiceUnitText(const TimerJob &job) {
    QString environment;
    for (const auto &[name, value] : job.environment)
        environment += QStringLiteral("Environment=%1\n").arg(EnvironmentAssignment(name, value));
    return QStringLiteral("[Unit]\nDescription=%1\n\n[Service]\nType=exec\n%2ExecStart=%3\n")
        .arg(LineValue(job.description), environment, CommandLine(job.command));
}

QStringList WrittenJobs(const QString &prefix) {
    QStringList names;
    for (const QString &file : QDir(UserUnitFolder())
                                   .entryList({prefix + u'*' + kTimer, prefix + u'*' + kService},
                                              QDir::Files | QDir::System, QDir::Name)) {
        // Cuts at the last dot only, so "backup.timer" and "backup.service" both give "backup",
        // which is listed once.
        const QString name = file.left(file.lastIndexOf(u'.'));
        if (!names.contains(name))
            names << name;
    }
    return names;
}

QString WriteJobUnits(const TimerJob &job) {
    if (!QDir().mkpath(UserUnitFolder()))
        return QStringLiteral("Cannot create the folder %1.").arg(UserUnitFolder());
    // The service first: the timer it names is never there without it.
    if (QString error = WriteUnit(UnitPath(job.name, kService), ServiceUnitText(job)); !error.isEmpty())
        return error;
    return WriteUnit(UnitPath(job.name, kTimer), TimerUnitText(job));
}

QString RemoveJobUnits(const QString &name) {
    // The link that enabling made goes too: without a manager to disable the timer, it would be left
    // pointing nowhere.
    const QStringList paths{UserUnitFolder() + QStringLiteral("/timers.target.wants/") + name + kTimer,
                            UnitPath(name, kTimer), UnitPath(name, kService)};
    // exists() follows a link and is false for one whose target is gone, hence the isSymLink()
    // test too. A file already missing is no error, so removing twice still returns empty.
    for (const QString &path : paths) {
        QFile unit(path);
        if ((unit.exists() || QFileInfo(path).isSymLink()) && !unit.remove())
            return QStringLiteral("Cannot remove %1: %2").arg(unit.fileName(), unit.errorString());
    }
    return QString();
}

} // namespace platform::schedule
