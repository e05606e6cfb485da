#pragma once
// An alarm: a station to wake to at a time of day, once or on the days it repeats, fading in over a
// chosen time. Kept one a line in the alarm file (alarm-file.h):
//   HH:MM <tab> once|daily|weekdays|mon,wed,… <tab> fade seconds <tab> station name <tab> address

#include <QDateTime>
#include <QString>
#include <optional>

namespace radioclock {

struct Alarm {
    enum class Repeat { Once, Daily, Weekdays, Days };
    static constexpr int kDefaultFadeSeconds = 60;
    static constexpr int kMaxFadeSeconds = 15 * 60;

    QTime time;
    Repeat repeat = Repeat::Once;
    // The days of Repeat::Days: bit 0 Monday … bit 6 Sunday.
    int days = 0;
    int fadeSeconds = kDefaultFadeSeconds;
    QString station;
    QString address;

    // Whether it rings on `date` (any date for Once).
    bool ringsOn(const QDate &date) const;
    // Its first ring after `now`; invalid when it never rings (chosen days with none chosen).
    QDateTime nextRing(const QDateTime &now) const;
    // "07:00 weekdays — Morning Radio", for lists.
    QString describe() const;

    // Its line in the alarm file, and back: nullopt, with `error` saying why, for a line that is no
    // alarm (a time that is none, an unknown repeat, a fade out of 1 s to 15 min, no address).
    QString toLine() const;
    static std::optional<Alarm> fromLine(const QString &line, QString *error = nullptr);

    bool operator==(const Alarm &other) const;
};

} // namespace radioclock
