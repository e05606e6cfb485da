/*
 * Converts an alarm to and from its tab-separated file line and finds when it rings. The days are
 * a seven-bit mask with bit 0 for Monday, in the order of kDayNames and of QDate::dayOfWeek minus
 * one. RepeatText and ReadRepeat map that mask to and from the repeat field, and nextRing asks
 * ringsOn about one date after another.
 */
#include "player/clock/alarm.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace radioclock {

namespace {

const std::array<QString, 7> kDayNames = {QStringLiteral("mon"), QStringLiteral("tue"), QStringLiteral("wed"),
                                          QStringLiteral("thu"), QStringLiteral("fri"), QStringLiteral("sat"),
                                          QStringLiteral("sun")};
// Bits 0 to 4: Monday to Friday.
constexpr int kWeekdays = 0x1f;

// A name or an address on one line of its own field: tabs and line breaks become spaces.
QString OneField(const QString &text) {
    QString field = text;
    for (QChar &c : field)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return field.trimmed();
}

QString RepeatText(const Alarm &alarm) {
    switch (alarm.repeat) {
    case Alarm::Repeat::Once:
        return QStringLiteral("once");
    case Alarm::Repeat::Daily:
        return QStringLiteral("daily");
    case Alarm::Repeat::Weekdays:
        return QStringLiteral("weekdays");
    // Days lists the chosen bits in Monday-first order: bits 0 and 2 give mon,wed.
    case Alarm::Repeat::Days:
        break;
    }
    QStringList names;
    for (int day = 0; day < 7; ++day)
        if (alarm.days & (1 << day))
            names << kDayNames[day];
    return names.join(u',');
}

bool ReadRepeat(const QString &text, Alarm &alarm) {
    if (text == QLatin1String("once"))
        alarm.repeat = Alarm::Repeat::Once;
    else if (text == QLatin1String("daily"))
        alarm.repeat = Alarm::Repeat::Daily;
    else if (text == QLatin1String("weekdays"))
        alarm.repeat = Alarm::Repeat::Weekdays;
    else {
        alarm.repeat = Alarm::Repeat::Days;
        alarm.days = 0;
        // Each name may have spaces around it. One unknown name fails the whole field, and a
        // repeated name just sets the same bit again.
        for (const QString &name : text.split(u',')) {
            const auto found = std::find(kDayNames.begin(), kDayNames.end(), name.trimmed());
            if (found == kDayNames.end())
                return false;
            alarm.days |= 1 << (found - kDayNames.begin());
        }
    }
    return true;
}

} // namespace

bool Alarm::ringsOn(const QDate &date) const {
    // dayOfWeek runs from 1 (Monday) to 7, so Wednesday is bit 2, value 4.
    const int day = 1 << (date.dayOfWeek() - 1);
    switch (repeat) {
    case Repeat::Once:
    case Repeat::Daily:
        return true;
    case Repeat::Weekdays:
        return (day & kWeekdays) != 0;
    case Repeat::Days:
        return (day & days) != 0;
    }
    return false;
}

QDateTime Alarm::nextRing(const QDateTime &now) const {
    if (!time.isValid())
        return {};
    // Tries eight dates, from today to the same weekday next week, so a ring earlier today on the
    // only chosen day is found seven days ahead. Once rings on any date, so its next ring is
    // today's time if that is still ahead, else tomorrow's.
    for (int ahead = 0; ahead <= 7; ++ahead) {
        const QDateTime ring(now.date().addDays(ahead), time);
        if (ring > now && ringsOn(ring.date()))
            return ring;
    }
    return {};
}

QString Alarm::describe() const {
    return time.toString(QStringLiteral("HH:mm")) + u' ' + RepeatText(*this) + QStringLiteral(" — ") + station;
}

QString Alarm::toLine() const {
    return QStringList{time.toString(QStringLiteral("HH:mm")), RepeatText(*this), QString::number(fadeSeconds),
                       OneField(station), OneField(address)}
        .join(u'\t');
}

std::optional<Alarm> Alarm::fromLine(const QString &line, QString *error) {
    const auto fail = [error](const QString &why) {
        if (error != nullptr)
            *error = why;
        return std::nullopt;
    };
    const QStringList fields = line.split(u'\t');
    // A tab inside a field would change the count; toLine writes the name and address through
    // OneField, which turns tabs into spaces.
    if (fields.size() != 5)
        return fail(QStringLiteral("it has %1 fields, not 5").arg(fields.size()));
    Alarm alarm;
    alarm.time = QTime::fromString(fields[0], QStringLiteral("HH:mm"));
    if (!alarm.time.isValid())
        return fail(QStringLiteral("\"%1\" is no time of day").arg(fields[0].left(20)));
    if (!ReadRepeat(fields[1], alarm))
        return fail(QStringLiteral("\"%1\" is no way to repeat").arg(fields[1].left(40)));
    bool number = false;
    alarm.fadeSeconds = fields[2].toInt(&number);
    if (!number || alarm.fadeSeconds < 1 || alarm.fadeSeconds > kMaxFadeSeconds)
        return fail(QStringLiteral("the fade \"%1\" is not 1 to %2 seconds").arg(fields[2].left(20)).arg(kMaxFadeSeconds));
    alarm.station = OneField(fields[3]);
    alarm.address = OneField(fields[4]);
    // A station name may be empty, but the address may not.
    if (alarm.address.isEmpty())
        return fail(QStringLiteral("it names no station address"));
    return alarm;
}

bool Alarm::operator==(const Alarm &other) const {
    return time == other.time && repeat == other.repeat && days == other.days && fadeSeconds == other.fadeSeconds &&
           station == other.station && address == other.address;
}

} // namespace radioclock
