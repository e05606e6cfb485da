#pragma once
// "schedule run ID [--minutes N]": records a scheduled show now, as its timer starts it.

#include "cli/command-line.h"

namespace cli {

int RunSchedule(const ParsedCommand &command);

// The schedule id an argument names; a usage error when it names none.
int ScheduleIdFrom(const QString &text);

} // namespace cli
