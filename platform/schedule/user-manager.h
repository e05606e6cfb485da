#pragma once
// The user's systemd manager, asked through `systemctl --user`: to read the unit files again and to
// start or stop timers. Each call waits for systemctl, a few seconds at most.

#include <QString>
#include <QStringList>

namespace platform::schedule {

// Whether a user manager answers now.
bool UserManagerAnswers();

// Each returns empty when the manager did all of it, else why not (the first failure, e.g. that no user
// manager answers). Names are the units' names without suffix.

// Stops and disables the timers, while their unit files are still there.
QString StopTimers(const QStringList &names);
// Reloads the unit files, then enables and starts the timers.
QString StartTimers(const QStringList &names);

} // namespace platform::schedule
