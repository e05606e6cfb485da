#pragma once
// "schedule list | add | remove | run": the listener's scheduled recordings, kept in the same list the
// player edits, each run by a systemd user timer whether or not the player runs.

#include "cli/command-line.h"

namespace cli {

CommandGroup ScheduleCommands();

} // namespace cli
