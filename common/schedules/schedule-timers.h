#pragma once
// Saving the schedule list so that it runs whether or not a program of ours runs: the list file, then
// one systemd user timer and service per schedule ("tunelark-schedule-<id>"), whose service runs
// "tunelark-cli schedule run <id>", and the user manager asked to take them. The station and its
// address stay in the list file; the units hold only the id and the tool's path.

#include "common/schedules/schedule-file.h"

#include <QString>

namespace common {

// The prefix of the units' names.
inline const QString kScheduleUnitPrefix = QStringLiteral("tunelark-schedule-");

// Writes the list to `listPath` and the units of its schedules, removes the units of schedules no
// longer in it, and asks the user manager to reload, start the timers and stop the removed ones.
// `toolPath` is the absolute path of tunelark-cli. Throws RuntimeError when the list or a unit cannot be
// written (the list file is written first and stays as it was on failure). Returns empty, or why the
// user manager did not take the timers (none answers: they run once one does).
QString SaveSchedules(const ScheduleList &list, const QString &toolPath, const QString &listPath);

// The tool beside the running program (the program folder holds both the player and tunelark-cli).
QString ScheduleToolPath();

// The sentence the player and the tool say, once, when the user manager did not take the timers.
QString NoUserManagerText(const QString &why);

} // namespace common
