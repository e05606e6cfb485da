/*
 * Checks, describes and times schedules. ScheduleProblem decides whether a schedule may be kept.
 * CalendarOf and NextStart turn its repeat kind, days and start time into a systemd calendar text
 * or the next local start. The day-name helpers map day numbers 1 to 7 to the three-letter names
 * and back, and ScheduleLine builds one display line from them.
 */
#include "common/schedules/schedule.h"

#include "common/one-line.h"

#include <QLocale>
#include <QUrl>
#include <algorithm>

namespace common {

namespace {

// Index 0 is Monday, so index + 1 gives the same numbering as QDate::dayOfWeek (Monday 1 … Sunday
// 7).
const QStringList kDayNames = {QStringLiteral("mon"), QStringLiteral("tue"), QStringLiteral("wed"),
                               QStringLiteral("thu"), QStringLiteral("fri"), QStringLiteral("sat"),
                               QStringLiteral("sun")};

QString WhenText(const Schedule &schedule) {
    const QString time = schedule.start.toString(QStringLiteral("HH:mm"));
    switch (schedule.repeat) {
    case ScheduleRepeat::Once:
        return schedule.date.toString(Qt::ISODate) + u' ' + time;
    case ScheduleRepeat::Daily:
        return QStringLiteral("daily ") + time;
    case ScheduleRepeat::Weekly:
        // Weekly leaves the switch and is formatted after it, as days then time, for example
        // "mon,fri 20:15".
        break;
    }
    return DaysText(schedule.days) + u' ' + time;
}

} // namespace

bool Schedule::operator==(const Schedule &other) const {
    return id == other.id && station == other.station && address == other.address && start == other.start &&
           repeat == other.repeat && date == other.date && days == other.days && minutes == other.minutes &&
           perSong == other.perSong;
}

// The checks run in order and only the first failure is returned.
QString ScheduleProblem(const Schedule &schedule, const QDateTime &now) {
    if (schedule.minutes < 1 || schedule.minutes > kMaxScheduleMinutes)
        return QStringLiteral("A recording lasts from 1 minute to 24 hours (%1 minutes), not %2 minutes.")
            .arg(kMaxScheduleMinutes)
            .arg(schedule.minutes);
    if (!schedule.start.isValid())
        return QStringLiteral("The start time is not a time of day.");
    if (schedule.address.size() > kMaxScheduleAddressChars || !IsStreamAddress(schedule.address))
        return QStringLiteral("'%1' is not an http or https address.")
            .arg(OnOneLine(schedule.address.left(kMaxScheduleAddressChars)));
    if (schedule.station.size() > kMaxScheduleStationChars)
        return QStringLiteral("The station's name is longer than %1 characters.")
            .arg(kMaxScheduleStationChars);
    switch (schedule.repeat) {
    case ScheduleRepeat::Once:
        if (!schedule.date.isValid())
            return QStringLiteral("A recording made once needs a date.");
        // A start equal to `now` already counts as passed: with now at 18:30, a once schedule set
        // for 18:30 that day is refused.
        if (QDateTime(schedule.date, schedule.start) <= now)
            return QStringLiteral("%1 %2 has passed already.")
                .arg(schedule.date.toString(Qt::ISODate), schedule.start.toString(QStringLiteral("HH:mm")));
        break;
    case ScheduleRepeat::Weekly:
        // Sorted plus no adjacent duplicates means strictly ascending, so checking only the first
        // and last day bounds all of them. For example, {1,3,3} is refused.
        if (schedule.days.isEmpty() || !std::is_sorted(schedule.days.cbegin(), schedule.days.cend()) ||
            std::adjacent_find(schedule.days.cbegin(), schedule.days.cend()) != schedule.days.cend() ||
            schedule.days.first() < 1 || schedule.days.last() > 7)
            return QStringLiteral("A weekly recording needs one or more days, Monday to Sunday.");
        break;
    case ScheduleRepeat::Daily:
        break;
    }
    return QString();
}

bool IsStreamAddress(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

std::optional<QList<int>> DaysFromText(const QString &text) {
    QList<int> days;
    // "mon,,Tue " yields "mon" and "Tue"; empty parts are skipped, and the rest are trimmed and
    // lower-cased before lookup.
    for (const QString &name : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype index = kDayNames.indexOf(name.trimmed().toLower());
        if (index < 0)
            return std::nullopt;
        days.append(int(index) + 1);
    }
    if (days.isEmpty())
        return std::nullopt;
    // "sat,mon,sat" becomes {6,1,6}, then {1,6} after sorting and removing repeats.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

QString DaysText(const QList<int> &days) {
    QStringList names;
    for (const int day : days)
        if (day >= 1 && day <= 7)
            names << kDayNames.at(day - 1);
    return names.join(u',');
}

QString CalendarOf(const Schedule &schedule) {
    // Seconds are always 00, since a schedule keeps only hours and minutes.
    const QString time = schedule.start.toString(QStringLiteral("HH:mm:00"));
    switch (schedule.repeat) {
    case ScheduleRepeat::Once:
        return schedule.date.toString(Qt::ISODate) + u' ' + time;
    case ScheduleRepeat::Daily:
        return QStringLiteral("*-*-* ") + time;
    case ScheduleRepeat::Weekly:
        break;
    }
    QStringList names;
    for (const int day : schedule.days)
        names << QLocale::c().dayName(day, QLocale::ShortFormat);
    return names.join(u',') + QStringLiteral(" *-*-* ") + time;
}

std::optional<QDateTime> NextStart(const Schedule &schedule, const QDateTime &from) {
    if (schedule.repeat == ScheduleRepeat::Once) {
        const QDateTime start(schedule.date, schedule.start);
        // Unlike ScheduleProblem, a start exactly at `from` is still returned here.
        return start >= from ? std::optional(start) : std::nullopt;
    }
    // A week and a day hold every weekday once, whatever today's time.
    for (int ahead = 0; ahead <= 7; ++ahead) {
        const QDate day = from.date().addDays(ahead);
        const QDateTime start(day, schedule.start);
        // Today's start may already be over. For a Monday-only schedule at 20:00, checked on a
        // Monday at 21:00, ahead 0 is skipped and ahead 7 gives the next Monday.
        if (start < from)
            continue;
        if (schedule.repeat == ScheduleRepeat::Daily || schedule.days.contains(day.dayOfWeek()))
            return start;
    }
    // This is reached only when a recurring schedule names no day in 1 to 7.
    return std::nullopt;
}

QString ScheduleLine(const Schedule &schedule) {
    // The station and address go through OnOneLine, so a line break in either cannot split the
    // listed line.
    return QStringLiteral("%1  %2  %3 min  %4  %5 <%6>")
        .arg(schedule.id)
        .arg(WhenText(schedule))
        .arg(schedule.minutes)
        .arg(schedule.perSong ? QStringLiteral("per song") : QStringLiteral("whole show"))
        .arg(OnOneLine(schedule.station), OnOneLine(schedule.address));
}

} // namespace common
