#pragma once
// A scheduled recording: which station, when (once on a date, every day, or on chosen days of the
// week), for how long, and whether the show is saved as one file or one file per song. The checks a
// new schedule must pass, and the times it starts.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace common {

enum class ScheduleRepeat { Once, Daily, Weekly };

struct Schedule {
    int id = 0;
    QString station; // the name it had in the listener's list (or the address); the address is what plays
    QString address;
    QTime start; // hours and minutes, local time
    ScheduleRepeat repeat = ScheduleRepeat::Daily;
    QDate date;           // Once: the day
    QList<int> days;      // Weekly: 1 (Monday) … 7 (Sunday), ascending, no repeats
    int minutes = 60;     // 1 … kMaxScheduleMinutes
    bool perSong = false; // one file per song instead of one for the whole show
    bool operator==(const Schedule &other) const;
};

constexpr int kMaxScheduleMinutes = 24 * 60;
// Bounds on what a schedule holds, so a list read from disk stays small whatever it says.
constexpr qsizetype kMaxScheduleStationChars = 500;
constexpr qsizetype kMaxScheduleAddressChars = 2048;

// Why `schedule` cannot be kept, as a sentence; empty when it can. `now` decides whether a "once"
// schedule lies in the past.
QString ScheduleProblem(const Schedule &schedule, const QDateTime &now);

// Whether `text` is an http or https address with a host, which a schedule can record.
bool IsStreamAddress(const QString &text);

// The days a "--days" text names ("mon,tue,sat", English three-letter names, any case); nothing when a
// name is unknown or none is given.
std::optional<QList<int>> DaysFromText(const QString &text);
// "mon,wed".
QString DaysText(const QList<int> &days);

// When the schedule starts, for systemd's OnCalendar= ("2027-01-31 18:30:00", "*-*-* 07:00:00",
// "Mon,Fri *-*-* 20:15:00").
QString CalendarOf(const Schedule &schedule);

// The first start at or after `from` (local time); nothing for a "once" schedule already past.
std::optional<QDateTime> NextStart(const Schedule &schedule, const QDateTime &from);

// One line for the list: "3  daily 07:00  60 min  whole show  Radio X <http://…>".
QString ScheduleLine(const Schedule &schedule);

} // namespace common
