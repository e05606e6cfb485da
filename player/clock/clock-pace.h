#pragma once
// The radio clock's time and the length of its minute. For the listener it is the wall clock and
// 60 s; a test sets where the clock starts and shortens its minute through this class, so a sleep
// timer or an alarm runs its course in seconds.

#include <QDateTime>
#include <QElapsedTimer>

namespace radioclock {

class Pace {
public:
    int minuteMs() const { return m_minuteMs; }
    void setMinuteMs(int milliseconds) { m_minuteMs = qMax(60, milliseconds); }
    // `seconds` of the clock in real milliseconds.
    qint64 toMs(qint64 seconds) const { return seconds * m_minuteMs / 60; }
    // Real `milliseconds` in seconds of the clock.
    double toSeconds(qint64 milliseconds) const { return double(milliseconds) * 60 / m_minuteMs; }

    // The clock's time: the wall clock's, or from `start` on at the clock's pace once a test set it.
    QDateTime now() const {
        return m_start.isValid() ? m_start.addMSecs(qint64(double(m_since.elapsed()) * 60000 / m_minuteMs))
                                 : QDateTime::currentDateTime();
    }
    void setNow(const QDateTime &start) {
        m_start = start;
        m_since.start();
    }

private:
    int m_minuteMs = 60000;
    QDateTime m_start;
    QElapsedTimer m_since;
};

} // namespace radioclock
