#pragma once
// The alarms at work: 30 s before an alarm's time it asks for its station (silent), at the time the
// sound fades in from silence over the alarm's fade. When the station does not play within 20 s of
// being asked for, or is not heard for 20 s while the alarm sounds, the chime sounds in its place,
// fading in the same way, and the reason is told. Snooze silences it for 9 minutes, Stop until its
// next day; an alarm that rings once is then gone from the list. One alarm sounds at a time.
//
// Threads: GUI thread.

#include "player/clock/alarm.h"
#include "player/clock/clock-pace.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

namespace radioclock {

class AlarmClock : public QObject {
    Q_OBJECT
public:
    static constexpr int kConnectEarlySeconds = 30;
    static constexpr int kStationLimitSeconds = 20;
    static constexpr int kSnoozeMinutes = 9;

    // `stationPlays` tells whether the station asked for is heard now.
    AlarmClock(const Pace &pace, std::function<bool()> stationPlays, QObject *parent = nullptr);

    const QList<Alarm> &alarms() const { return m_alarms; }
    // Puts `alarms` in place of the list and plans the next; an alarm sounding goes on.
    void setAlarms(const QList<Alarm> &alarms);

    enum class Phase { Waiting, Connecting, Sounding, Snoozed };
    Phase phase() const { return m_phase; }
    // The alarm connecting, sounding or snoozed.
    const Alarm &active() const { return m_active; }
    bool chiming() const { return m_chiming; }
    // Why the chime sounds; empty while the station does.
    QString chimeReason() const { return m_chimeReason; }
    // When the alarm sounds again (snoozed), or sounds (connecting).
    QDateTime ringAt() const { return m_ringAt; }

    // From the window, the keyboard or a notification: nothing unless the alarm connects or sounds.
    void snooze();
    void stop();
    // The station stopped for good (it could not be reached, or its reconnect gave up).
    void stationFailed();

signals:
    // Play `alarm`'s station now, silent until the loudness rises.
    void stationRequested(const Alarm &alarm);
    // Sound the chime over and over in place of the station.
    void chimeRequested();
    // The sound's share of the set volume, 0 to 1, as it fades in.
    void loudnessChanged(double loudness);
    // Snoozed or stopped: the station and the chime stop, the volume is the listener's again.
    void silenced();
    // The phase or what it says changed.
    void changed();
    // An alarm that rang once is gone from alarms().
    void alarmsChanged();

private:
    void Plan();
    void Wake();
    void StartSound();
    void Chime(const QString &reason);
    void Silence(Phase next);

    const Pace &m_pace;
    std::function<bool()> m_stationPlays;
    QList<Alarm> m_alarms;
    Phase m_phase = Phase::Waiting;
    Alarm m_active;
    QDateTime m_ringAt;
    QDateTime m_askedAt;
    // The time of the alarm stopped last: no alarm rings again for it.
    QDateTime m_doneUntil;
    bool m_chiming = false;
    QString m_chimeReason;
    // Fires at the next thing to do, and at least once a clock minute to follow clock changes.
    QTimer m_wake;
    QTimer m_fade;
    QElapsedTimer m_soundSince;
    // While the alarm sounds: since when its station has not been heard.
    QDateTime m_quietSince;
    static constexpr int kQuietCheckSeconds = 5;
};

} // namespace radioclock
