/*
 * ReadAlarms splits the file into lines and parses each with Alarm::fromLine. Each failing line is
 * kept verbatim in unreadable, with a numbered reason in the error. WriteAlarms writes the alarms
 * and then those kept lines through QSaveFile.
 */
#include "player/clock/alarm-file.h"

#include "common/user-data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace radioclock {

QString AlarmFilePath() { return common::UserDataFolder() + QStringLiteral("/Alarms.txt"); }

AlarmFile ReadAlarms(const QString &path) {
    AlarmFile read;
    QFile file(path);
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = QStringLiteral("The alarms in %1 cannot be read: %2").arg(path, file.errorString());
        return read;
    }
    // The size is checked before readAll, so nothing of an oversized file is loaded; the result
    // holds no alarms, only the error.
    if (file.size() > AlarmFile::kMaxBytes) {
        read.error = QStringLiteral("The alarm file %1 is larger than %2 KiB, which no list of alarms is; "
                                    "it is left as it is.")
                         .arg(path)
                         .arg(AlarmFile::kMaxBytes / 1024);
        return read;
    }
    QStringList why;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString line = lines[index];
        // Splitting on \n leaves the \r of a CRLF file at the end of each line, and it is dropped
        // here.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Blank lines are neither alarms nor kept lines, so a rewrite drops them.
        if (line.trimmed().isEmpty())
            continue;
        QString error;
        if (const auto alarm = Alarm::fromLine(line, &error)) {
            read.alarms << *alarm;
        } else {
            read.unreadable << line;
            // index + 1 numbers lines from 1 and counts blank lines too, as an editor shows them.
            why << QStringLiteral("line %1: %2").arg(index + 1).arg(error);
        }
    }
    if (!why.isEmpty())
        read.error = QStringLiteral("Some lines of %1 are no alarm and are kept as they are:\n").arg(path) +
                     why.join(u'\n');
    return read;
}

QString WriteAlarms(const QString &path, const AlarmFile &file) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder %1 cannot be made.").arg(folder);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("The alarms cannot be saved in %1: %2").arg(path, out.errorString());
    QByteArray text;
    for (const Alarm &alarm : file.alarms)
        text += alarm.toLine().toUtf8() + '\n';
    for (const QString &line : file.unreadable)
        text += line.toUtf8() + '\n';
    out.write(text);
    // The old file stays in place until commit succeeds.
    if (!out.commit())
        return QStringLiteral("The alarms cannot be saved in %1: %2").arg(path, out.errorString());
    return {};
}

} // namespace radioclock
