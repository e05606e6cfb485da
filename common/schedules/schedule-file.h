#pragma once
// The listener's schedule list on disk: $XDG_DATA_HOME/Tunelark/Schedules.json, read by the player and
// by tunelark-cli, written whole and atomically. The file is untrusted: its size, its number of
// schedules and every field are bounded and checked, and a file that breaks any rule is refused whole
// (never rewritten over), so nothing the listener scheduled is lost to a damaged entry.

#include "common/schedules/schedule.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace common {

struct ScheduleList {
    int nextId = 1; // ids are never given twice, so a unit of a removed schedule never runs another one
    QList<Schedule> schedules;
};

constexpr qint64 kMaxScheduleFileBytes = 1024 * 1024;
constexpr qsizetype kMaxSchedules = 1000;
constexpr int kMaxScheduleId = 1000000000;

// $XDG_DATA_HOME/Tunelark/Schedules.json; not created here.
QString ScheduleFilePath();

// The list in `content`; throws RuntimeError naming what is wrong (`path` names the file).
ScheduleList ParseScheduleFile(const QByteArray &content, const QString &path = QString());
QByteArray FormatScheduleFile(const ScheduleList &list);

// Nothing when the file does not exist; throws RuntimeError when it cannot be read or is damaged.
std::optional<ScheduleList> ReadScheduleFile(const QString &path);
// An empty list when the file does not exist.
ScheduleList LoadScheduleList(const QString &path);
// Writes atomically (its folder made when missing): a reader finds the old list or the new one, whole.
// Throws RuntimeError, leaving the old file as it was.
void WriteScheduleFile(const QString &path, const ScheduleList &list);

// The schedule with `id`, or nothing.
std::optional<Schedule> FindSchedule(const ScheduleList &list, int id);

} // namespace common
