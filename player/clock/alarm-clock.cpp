/*
 * Runs one alarm at a time through Waiting, Connecting, Sounding and Snoozed. Plan arms the
 * single-shot wake timer for the current phase, never more than one clock minute ahead, and each
 * Wake acts on the phase and then plans again. StartSound starts the fade timer, Chime puts the
 * chime in the station's place, and Silence stops both timers before planning anew. Every wait
 * goes through Pace, so a shortened minute shortens all of them alike.
 */
#include "player/clock/alarm-clock.h"

#include <algorithm>

namespace radioclock {

AlarmClock::AlarmClock(const Pace &pace, std::function<bool()> stationPlays, QObject *parent)
    : QObject(parent), m_pace(pace), m_stationPlays(std::move(stationPlays)) {
    m_wake.setSingleShot(true);
    connect(&m_wake, &QTimer::timeout, this, &AlarmClock::Wake);
    // Each tick divides the clock seconds since the sound began by the fade: a 60 s fade 15 s in
    // gives 0.25, and at 1 the timer stops. The max(1, …) keeps a zero fade from dividing by zero.
    connect(&m_fade, &QTimer::timeout, this, [this] {
        const double loudness =
            std::min(1.0, m_pace.toSeconds(m_soundSince.elapsed()) / std::max(1, m_active.fadeSeconds));
        emit loudnessChanged(loudness);
        if (loudness >= 1)
            m_fade.stop();
    });
}

void AlarmClock::setAlarms(const QList<Alarm> &alarms) {
    m_alarms = alarms;
    Plan();
}

void AlarmClock::Plan() {
    const QDateTime now = m_pace.now();
    qint64 untilMs = m_pace.toMs(60);
    if (m_phase == Phase::Waiting) {
        // The alarm whose ring comes first; one whose time is less than 30 s away connects at once.
        m_ringAt = {};
        for (const Alarm &alarm : std::as_const(m_alarms)) {
            // Searching from a second back still finds a ring due this very second, since nextRing
            // returns only later times. m_doneUntil keeps a stopped alarm from being found again
            // for the same ring.
            const QDateTime ring = alarm.nextRing(std::max(now.addSecs(-1), m_doneUntil));
            if (ring.isValid() && (!m_ringAt.isValid() || ring < m_ringAt)) {
                m_ringAt = ring;
                m_active = alarm;
            }
        }
        if (m_ringAt.isValid())
            untilMs = std::min(untilMs, m_pace.toMs(now.secsTo(m_ringAt) - kConnectEarlySeconds));
    } else if (m_phase == Phase::Snoozed) {
        untilMs = std::min(untilMs, m_pace.toMs(now.secsTo(m_ringAt) - kConnectEarlySeconds));
    } else if (m_phase == Phase::Connecting) {
        const qint64 toDeadline = now.secsTo(m_askedAt.addSecs(kStationLimitSeconds));
        // Wakes at whichever comes first: the ring, or the 20 s station deadline (0 once that is
        // past).
        untilMs = std::min({untilMs, m_pace.toMs(now.secsTo(m_ringAt)), m_pace.toMs(std::max<qint64>(0, toDeadline))});
    } else {
        untilMs = m_pace.toMs(kQuietCheckSeconds);
    }
    m_wake.start(int(std::max<qint64>(0, untilMs)));
}

void AlarmClock::Wake() {
    const QDateTime now = m_pace.now();
    switch (m_phase) {
    case Phase::Waiting:
    case Phase::Snoozed:
        if (m_ringAt.isValid() && now.secsTo(m_ringAt) <= kConnectEarlySeconds) {
            m_phase = Phase::Connecting;
            m_askedAt = now;
            m_chiming = false;
            m_chimeReason.clear();
            emit loudnessChanged(0);
            emit stationRequested(m_active);
            emit changed();
        }
        break;
    case Phase::Connecting:
        // m_chiming stays set, so the chime is asked for only once per alarm.
        if (!m_chiming && !m_stationPlays() && m_askedAt.secsTo(now) >= kStationLimitSeconds)
            Chime(QStringLiteral("%1 did not play within %2 s").arg(m_active.station).arg(kStationLimitSeconds));
        if (now >= m_ringAt)
            StartSound();
        break;
    case Phase::Sounding:
        // A station gone quiet (a drop it is reconnecting to) is no alarm: the chime after 20 s.
        if (m_chiming || m_stationPlays())
            m_quietSince = {};
        else if (!m_quietSince.isValid())
            m_quietSince = now;
        else if (m_quietSince.secsTo(now) >= kStationLimitSeconds)
            Chime(QStringLiteral("%1 stopped playing").arg(m_active.station));
        break;
    }
    Plan();
}

void AlarmClock::StartSound() {
    m_phase = Phase::Sounding;
    m_quietSince = {};
    m_soundSince.start();
    // Four ticks a clock second, kept within 20 to 250 real ms: a 60000 ms minute gives 250, and a
    // 600 ms minute gives 2, which is raised to 20.
    m_fade.start(int(std::clamp<qint64>(m_pace.toMs(1) / 4, 20, 250)));
    emit changed();
}

void AlarmClock::Chime(const QString &reason) {
    m_chiming = true;
    m_chimeReason = reason;
    emit chimeRequested();
    if (m_phase == Phase::Sounding) {
        // Its own fade from silence, as the station's was.
        emit loudnessChanged(0);
        StartSound();
    }
    emit changed();
}

void AlarmClock::stationFailed() {
    if ((m_phase == Phase::Connecting || m_phase == Phase::Sounding) && !m_chiming)
        Chime(QStringLiteral("%1 could not be played").arg(m_active.station));
}

void AlarmClock::snooze() {
    if (m_phase != Phase::Connecting && m_phase != Phase::Sounding)
        return;
    // The snooze is counted from now, not from the ring time.
    m_ringAt = m_pace.now().addSecs(kSnoozeMinutes * 60);
    Silence(Phase::Snoozed);
}

void AlarmClock::stop() {
    if (m_phase == Phase::Waiting)
        return;
    // removeOne matches by operator==, comparing every field, and alarmsChanged fires only when an
    // equal alarm was removed.
    if (m_active.repeat == Alarm::Repeat::Once && m_alarms.removeOne(m_active))
        emit alarmsChanged();
    Silence(Phase::Waiting);
}

void AlarmClock::Silence(Phase next) {
    // Stopped before its time (while connecting), an alarm does not connect again for the same time.
    if (next == Phase::Waiting)
        m_doneUntil = std::max(m_pace.now(), m_ringAt);
    m_phase = next;
    // Nothing may wake in the old phase while the station stops (its stop runs the event loop).
    m_wake.stop();
    m_fade.stop();
    m_chiming = false;
    m_chimeReason.clear();
    emit silenced();
    emit changed();
    Plan();
}

} // namespace radioclock
