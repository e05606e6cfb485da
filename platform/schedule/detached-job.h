#pragma once
// A scheduled job started by a program of ours instead of the user manager: it runs on its own, past
// the end of the program that started it, as it would under its timer.

#include <QStringList>

namespace platform::schedule {

// Starts `command` (the program's absolute path, then its arguments) detached; its process id, or -1
// when it could not be started.
qint64 StartDetachedJob(const QStringList &command);

} // namespace platform::schedule
