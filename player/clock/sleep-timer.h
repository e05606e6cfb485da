#pragma once
// The sleep timer: after the minutes the listener chose (or at a time of day), the player stops. In
// the last 30 s the loudness falls from 1 to 0; whoever plays turns its volume down by it and puts the
// volume back afterwards.
//
// Threads: GUI thread.

#include "player/clock/clock-pace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTime>
#include <QTimer>

namespace radioclock {

class SleepTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeSeconds = 30;
    static constexpr int kMaxMinutes = 24 * 60;

    explicit SleepTimer(const Pace &pace, QObject *parent = nullptr);

    // Sleeps in `minutes` (1 to a day), in place of any time set before; false, changing nothing,
    // for any other length.
    bool start(int minutes);
    // Sleeps at the next `time` of day after `now` (false for an invalid time).
    bool startAt(const QTime &time, const QDateTime &now);
    // Forgets the time set; the loudness is 1 again.
    void cancel();
    bool running() const { return m_tick.isActive(); }
    // Seconds of the clock left, rounded up; 0 when not running.
    qint64 remainingSeconds() const;
    // "Sleep in 29:59" (h:mm:ss from an hour on); empty when not running.
    QString remainingText() const;
    // 1 until the fade, then down to 0 at the end.
    double loudness() const;

signals:
    // Started, cancelled, or a second of the clock went by.
    void changed();
    // The loudness moved during the fade, or came back to 1 on cancel.
    void loudnessChanged(double loudness);
    // The time is up: the player should stop now. running() is already false.
    void ended();

private:
    void startMs(qint64 milliseconds);
    void Tick();

    const Pace &m_pace;
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_lengthMs = 0;
    qint64 m_shownSeconds = -1;
};

} // namespace radioclock
