// The schedule list file: any content is read or refused with a RuntimeError, never more; a list read
// is written and read again as the same list, and what its schedules put into unit files stays on one
// line.

#include "common/runtime-error.h"
#include "common/schedules/schedule-file.h"
#include "tests/fuzz/fuzz-input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    common::ScheduleList list;
    try {
        list = common::ParseScheduleFile(fuzz::InputBytes(data, size));
    } catch (const common::RuntimeError &) {
        return 0;
    }
    const common::ScheduleList again = common::ParseScheduleFile(common::FormatScheduleFile(list));
    fuzz::Require(again.nextId == list.nextId && again.schedules == list.schedules,
                  "the list read, written and read again is the same list");
    for (const common::Schedule &schedule : list.schedules) {
        fuzz::Require(!common::CalendarOf(schedule).contains(u'\n') &&
                          !common::ScheduleLine(schedule).contains(u'\n'),
                      "a schedule's calendar and line stay on one line");
        common::NextStart(schedule, QDateTime(QDate(2027, 1, 1), QTime(12, 0)));
    }
    return 0;
}
