/*
 * Runs the first word as the program and the rest as its arguments, detached; returns its pid or
 * -1.
 */
#include "platform/schedule/detached-job.h"

#include <QProcess>

namespace platform::schedule {

qint64 StartDetachedJob(const QStringList &command) {
    if (command.isEmpty())
        return -1;
    qint64 pid = -1;
    return QProcess::startDetached(command.first(), command.mid(1), QString(), &pid) ? pid : -1;
}

} // namespace platform::schedule
