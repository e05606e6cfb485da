/*
 * Drives the user's systemd manager by running systemctl --user synchronously, each call limited
 * to 15 seconds and answering with empty text on success or a complaint. StartTimers reloads the
 * unit files before it enables and starts the named timers, so units that were just written are
 * seen. StopTimers disables and stops them in one call.
 */
#include "platform/schedule/user-manager.h"

#include <QProcess>

namespace platform::schedule {

namespace {

constexpr int kSystemctlTimeLimitMs = 15000;

// Empty when `systemctl --user ARGUMENTS` succeeded, else its complaint.
QString Systemctl(const QStringList &arguments) {
    QProcess systemctl;
    systemctl.setProcessChannelMode(QProcess::MergedChannels);
    systemctl.start(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + arguments);
    // A systemctl that outlasts the limit is killed and waited for before the error is reported.
    if (!systemctl.waitForFinished(kSystemctlTimeLimitMs)) {
        systemctl.kill();
        systemctl.waitForFinished();
        return QStringLiteral("systemctl --user %1 did not finish: %2")
            .arg(arguments.join(u' '), systemctl.errorString());
    }
    if (systemctl.exitStatus() == QProcess::NormalExit && systemctl.exitCode() == 0)
        return QString();
    // Standard output and error are merged; only their first 400 bytes, with whitespace runs
    // collapsed, go into the message.
    const QString said = QString::fromLocal8Bit(systemctl.readAll().left(400)).simplified();
    return QStringLiteral("systemctl --user %1 failed: %2").arg(arguments.join(u' '), said);
}

QStringList Timers(const QStringList &names) {
    QStringList timers;
    for (const QString &name : names)
        timers << name + QStringLiteral(".timer");
    return timers;
}

} // namespace

bool UserManagerAnswers() {
    return Systemctl({QStringLiteral("show"), QStringLiteral("--property=Version")}).isEmpty();
}

QString StopTimers(const QStringList &names) {
    if (names.isEmpty())
        return QString();
    return Systemctl(QStringList{QStringLiteral("disable"), QStringLiteral("--now")} + Timers(names));
}

QString StartTimers(const QStringList &names) {
    if (QString error = Systemctl({QStringLiteral("daemon-reload")}); !error.isEmpty())
        return error;
    // The reload runs even with no names, so changed unit files are still picked up.
    if (names.isEmpty())
        return QString();
    return Systemctl(QStringList{QStringLiteral("enable"), QStringLiteral("--now")} + Timers(names));
}

} // namespace platform::schedule
