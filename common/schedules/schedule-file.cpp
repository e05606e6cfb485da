/*
 * Stores the schedule list as a JSON object with a "nextId" number and a "schedules" array.
 * Reading caps the size, parses the JSON, checks the top level, then turns each entry into a
 * Schedule through EntryReader. EntryReader's checks throw a local EntryProblem, which
 * ParseScheduleFile converts into one RuntimeError naming the file; the first bad field stops the
 * read, so no partial list is returned. Writing uses EntryOf, which mirrors ScheduleFrom, and
 * replaces the file through QSaveFile.
 */
#include "common/schedules/schedule-file.h"

#include "common/runtime-error.h"
#include "common/user-data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>

namespace common {

namespace {

const QString kSource = QStringLiteral("ScheduleFile");

// Both helpers raise number 75 (ErrPathFileAccess), so a caller can trap any schedule-file failure
// by that one number.
RuntimeError Damaged(const QString &path, const QString &what) {
    return RuntimeError(ErrPathFileAccess,
                        QStringLiteral("The schedule list \"%1\" is damaged (%2); it was left unchanged")
                            .arg(QDir::toNativeSeparators(path), what),
                        kSource);
}

RuntimeError FileFailed(const QString &action, const QString &path, const QString &reason) {
    return RuntimeError(ErrPathFileAccess,
                        QStringLiteral("Cannot %1 the schedule list \"%2\" (%3)")
                            .arg(action, QDir::toNativeSeparators(path), reason),
                        kSource);
}

// Weekly, like any value outside the enum, falls through to "weekly".
const char *RepeatName(ScheduleRepeat repeat) {
    switch (repeat) {
    case ScheduleRepeat::Once:
        return "once";
    case ScheduleRepeat::Daily:
        return "daily";
    case ScheduleRepeat::Weekly:
        break;
    }
    return "weekly";
}

// Checked before any conversion: a double out of int's range does not convert.
bool IsWholeNumber(const QJsonValue &value, int lowest, int highest) {
    // The fallback, lowest - 1, is out of range, so a non-number fails the range test too; 2.5
    // fails the floor test and 1e12 the upper bound.
    const double number = value.toDouble(double(lowest) - 1);
    return value.isDouble() && number >= lowest && number <= highest && number == std::floor(number);
}

// Thrown only inside the entry readers and caught in ParseScheduleFile, which adds the file's
// path.
struct EntryProblem {
    QString what;
};

// A schedule's fields, each checked for type and bounds; a message naming the entry when one is wrong.
class EntryReader {
public:
    EntryReader(const QJsonObject &entry, qsizetype index) : m_entry(entry), m_index(index) {}

    // maxChars counts UTF-16 code units, as QString::size does; a missing key gives an undefined
    // value and fails like a wrong type.
    QString text(const QString &key, qsizetype maxChars) const {
        const QJsonValue value = m_entry.value(key);
        if (!value.isString() || value.toString().size() > maxChars)
            fail(QStringLiteral("\"%1\" is not a text of up to %2 characters").arg(key).arg(maxChars));
        return value.toString();
    }
    int number(const QString &key, int lowest, int highest) const {
        const QJsonValue value = m_entry.value(key);
        if (!IsWholeNumber(value, lowest, highest))
            fail(QStringLiteral("\"%1\" is not a whole number from %2 to %3")
                     .arg(key)
                     .arg(lowest)
                     .arg(highest));
        // The range was checked first, so this conversion to int cannot overflow.
        return int(value.toDouble());
    }
    bool flag(const QString &key) const {
        if (!m_entry.value(key).isBool())
            fail(QStringLiteral("\"%1\" is not true or false").arg(key));
        return m_entry.value(key).toBool();
    }
    [[noreturn]] void fail(const QString &what) const {
        throw EntryProblem{QStringLiteral("schedule %1: %2").arg(m_index + 1).arg(what)};
    }

private:
    QJsonObject m_entry;
    qsizetype m_index;
};

Schedule ScheduleFrom(const QJsonValue &value, qsizetype index) {
    if (!value.isObject())
        throw EntryProblem{QStringLiteral("schedule %1 is not an object").arg(index + 1)};
    const EntryReader entry(value.toObject(), index);
    Schedule schedule;
    // Fields are read in this order, and the first failing field is the one reported.
    schedule.id = entry.number(QStringLiteral("id"), 1, kMaxScheduleId);
    schedule.station = entry.text(QStringLiteral("station"), kMaxScheduleStationChars);
    schedule.address = entry.text(QStringLiteral("address"), kMaxScheduleAddressChars);
    if (!IsStreamAddress(schedule.address))
        entry.fail(QStringLiteral("\"address\" is not an http or https address"));
    // The 5-character cap is the length of "HH:mm"; an out-of-range time such as "24:00" leaves
    // start invalid.
    schedule.start = QTime::fromString(entry.text(QStringLiteral("at"), 5), QStringLiteral("HH:mm"));
    if (!schedule.start.isValid())
        entry.fail(QStringLiteral("\"at\" is not a time HH:MM"));
    // 6 is the length of "weekly", the longest accepted value.
    const QString repeat = entry.text(QStringLiteral("repeat"), 6);
    // date and days are read only for the kinds that use them; for the other kinds those keys are
    // ignored.
    if (repeat == QLatin1String("once")) {
        schedule.repeat = ScheduleRepeat::Once;
        schedule.date = QDate::fromString(entry.text(QStringLiteral("date"), 10), Qt::ISODate);
        if (!schedule.date.isValid())
            entry.fail(QStringLiteral("\"date\" is not a date YYYY-MM-DD"));
    } else if (repeat == QLatin1String("weekly")) {
        schedule.repeat = ScheduleRepeat::Weekly;
        const auto days = DaysFromText(entry.text(QStringLiteral("days"), 27));
        if (!days)
            entry.fail(QStringLiteral("\"days\" names no days"));
        schedule.days = *days;
    } else if (repeat == QLatin1String("daily")) {
        schedule.repeat = ScheduleRepeat::Daily;
    } else {
        entry.fail(QStringLiteral("\"repeat\" is none of once, daily, weekly"));
    }
    schedule.minutes = entry.number(QStringLiteral("minutes"), 1, kMaxScheduleMinutes);
    schedule.perSong = entry.flag(QStringLiteral("perSong"));
    return schedule;
}

// Writes exactly the keys that ScheduleFrom requires for each repeat kind, date only for once and
// days only for weekly, so a written list reads back.
QJsonObject EntryOf(const Schedule &schedule) {
    QJsonObject entry{{QStringLiteral("id"), schedule.id},
                      {QStringLiteral("station"), schedule.station},
                      {QStringLiteral("address"), schedule.address},
                      {QStringLiteral("at"), schedule.start.toString(QStringLiteral("HH:mm"))},
                      {QStringLiteral("repeat"), QLatin1String(RepeatName(schedule.repeat))},
                      {QStringLiteral("minutes"), schedule.minutes},
                      {QStringLiteral("perSong"), schedule.perSong}};
    if (schedule.repeat == ScheduleRepeat::Once)
        entry.insert(QStringLiteral("date"), schedule.date.toString(Qt::ISODate));
    if (schedule.repeat == ScheduleRepeat::Weekly)
        entry.insert(QStringLiteral("days"), DaysText(schedule.days));
    return entry;
}

} // namespace

QString ScheduleFilePath() { return UserDataFolder() + QStringLiteral("/Schedules.json"); }

ScheduleList ParseScheduleFile(const QByteArray &content, const QString &path) {
    // Checked first: ReadScheduleFile hands over up to one byte past the limit, and that extra
    // byte is what trips this test.
    if (content.size() > kMaxScheduleFileBytes)
        throw Damaged(path, QStringLiteral("larger than %1 bytes").arg(kMaxScheduleFileBytes));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError)
        throw Damaged(path,
                      QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset));
    // object() and value() give empty results for the wrong shapes, so these reads need no guard
    // before the shape check below.
    const QJsonObject root = document.object();
    const QJsonArray entries = root.value(QStringLiteral("schedules")).toArray();
    const QJsonValue nextId = root.value(QStringLiteral("nextId"));
    if (!document.isObject() || !root.value(QStringLiteral("schedules")).isArray() || !nextId.isDouble())
        throw Damaged(path, QStringLiteral("no \"schedules\" list and \"nextId\""));
    if (entries.size() > kMaxSchedules)
        throw Damaged(path, QStringLiteral("more than %1 schedules").arg(kMaxSchedules));
    ScheduleList list;
    if (!IsWholeNumber(nextId, 1, kMaxScheduleId))
        throw Damaged(path,
                      QStringLiteral("\"nextId\" is not a whole number from 1 to %1").arg(kMaxScheduleId));
    list.nextId = int(nextId.toDouble());
    try {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Schedule schedule = ScheduleFrom(entries.at(i), i);
            // Every id must lie below nextId, so the next id handed out cannot collide.
            // FindSchedule searches only the entries already accepted, so a duplicate is reported
            // at its second occurrence. With nextId 3, ids 1 and 2 pass, but ids 1, 1 or an id of
            // 3 fail.
            if (FindSchedule(list, schedule.id) || schedule.id >= list.nextId)
                throw EntryProblem{QStringLiteral("schedule %1: id %2 is given twice or not below nextId")
                                       .arg(i + 1)
                                       .arg(schedule.id)};
            list.schedules.append(schedule);
        }
    } catch (const EntryProblem &problem) {
        throw Damaged(path, problem.what);
    }
    return list;
}

QByteArray FormatScheduleFile(const ScheduleList &list) {
    QJsonArray entries;
    for (const Schedule &schedule : list.schedules)
        entries.append(EntryOf(schedule));
    return QJsonDocument(
               QJsonObject{{QStringLiteral("nextId"), list.nextId}, {QStringLiteral("schedules"), entries}})
        .toJson(QJsonDocument::Indented);
}

// A missing file is not an error: nullopt lets the caller tell "no list yet" apart from an empty
// list.
std::optional<ScheduleList> ReadScheduleFile(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    if (!info.isFile())
        throw FileFailed(QStringLiteral("read"), path, QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileFailed(QStringLiteral("read"), path, file.errorString());
    // One byte more than allowed tells a file that is too large, whatever size it claims.
    const QByteArray content = file.read(kMaxScheduleFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileFailed(QStringLiteral("read"), path, file.errorString());
    return ParseScheduleFile(content, path);
}

// Only a missing file becomes an empty list; an unreadable or damaged file still throws.
ScheduleList LoadScheduleList(const QString &path) { return ReadScheduleFile(path).value_or(ScheduleList()); }

void WriteScheduleFile(const QString &path, const ScheduleList &list) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw FileFailed(QStringLiteral("write"), path, QStringLiteral("its folder cannot be created"));
    const QByteArray content = FormatScheduleFile(list);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old list in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw FileFailed(QStringLiteral("write"), path, file.errorString());
}

// Linear search that returns a copy of the first schedule with that id.
std::optional<Schedule> FindSchedule(const ScheduleList &list, int id) {
    for (const Schedule &schedule : list.schedules)
        if (schedule.id == id)
            return schedule;
    return std::nullopt;
}

} // namespace common
