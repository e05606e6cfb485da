// A line of the alarm file: any line reads without harm, and an alarm read from one is written as a
// line that reads back as the same alarm, with a next ring on one of the week's days.

#include "player/clock/alarm.h"
#include "tests/fuzz/fuzz-input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString line = QString::fromUtf8(fuzz::InputBytes(data, size));
    QString error;
    const auto alarm = radioclock::Alarm::fromLine(line, &error);
    fuzz::Require(alarm.has_value() || !error.isEmpty(), "a line that is no alarm says why");
    if (!alarm)
        return 0;
    fuzz::Require(radioclock::Alarm::fromLine(alarm->toLine()) == alarm, "an alarm's line reads back as itself");
    const QDateTime now(QDate(2026, 3, 6), QTime(8, 0));
    const QDateTime next = alarm->nextRing(now);
    fuzz::Require(!next.isValid() || (next > now && now.daysTo(next) <= 7), "the next ring is within a week");
    return 0;
}
