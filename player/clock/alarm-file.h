#pragma once
// The listener's alarms on disk: $XDG_DATA_HOME/Tunelark/Alarms.txt, UTF-8, one alarm a line
// (alarm.h). A line that is no alarm is kept as it is when the file is written again, so nothing
// the listener wrote is lost; the file is read only up to a size no list of alarms reaches.

#include "player/clock/alarm.h"

#include <QList>
#include <QStringList>

namespace radioclock {

struct AlarmFile {
    static constexpr qint64 kMaxBytes = 64 * 1024;

    QList<Alarm> alarms;
    QStringList unreadable;
    // Why the file or some of its lines could not be read; empty when all was read.
    QString error;
};

QString AlarmFilePath();
// A missing file holds no alarms and is no error.
AlarmFile ReadAlarms(const QString &path);
// Writes the alarms and the unreadable lines in one step (a reader finds the old file or the new one,
// never half of it), making the folder when needed. Empty, or why it could not.
QString WriteAlarms(const QString &path, const AlarmFile &file);

} // namespace radioclock
