/*
 * Counts down a clock length, turned into real milliseconds by the Pace, from one repeating tick.
 * start and startAt both end in startMs; each Tick emits changed when the shown second moves,
 * loudnessChanged during the fade, and ended once the length has passed. running() is whether the
 * tick is active, so stopping the tick is what ends or cancels the timer.
 */
#include "player/clock/sleep-timer.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace radioclock {

SleepTimer::SleepTimer(const Pace &pace, QObject *parent) : QObject(parent), m_pace(pace) {
    connect(&m_tick, &QTimer::timeout, this, &SleepTimer::Tick);
}

bool SleepTimer::start(int minutes) {
    if (minutes < 1 || minutes > kMaxMinutes)
        return false;
    startMs(m_pace.toMs(qint64(minutes) * 60));
    return true;
}

bool SleepTimer::startAt(const QTime &time, const QDateTime &now) {
    if (!time.isValid())
        return false;
    QDateTime at(now.date(), time);
    // A time not after now means tomorrow: at 23:00, asking for 22:30 sleeps in 23.5 hours.
    if (at <= now)
        at = at.addDays(1);
    startMs(m_pace.toMs(now.secsTo(at)));
    return true;
}

void SleepTimer::startMs(qint64 milliseconds) {
    // Read before the restart, so a restart during the fade sends the loudness back up to 1.
    const bool wasFading = loudness() < 1;
    m_lengthMs = milliseconds;
    m_since.start();
    // -1 matches no count of seconds, so the Tick below always emits changed.
    m_shownSeconds = -1;
    // A few steps a clock second keep the fade smooth at any pace.
    m_tick.start(int(std::clamp<qint64>(m_pace.toMs(1) / 4, 20, 250)));
    if (wasFading)
        emit loudnessChanged(loudness());
    Tick();
}

void SleepTimer::cancel() {
    if (!running())
        return;
    const bool wasFading = loudness() < 1;
    m_tick.stop();
    if (wasFading)
        emit loudnessChanged(1);
    emit changed();
}

qint64 SleepTimer::remainingSeconds() const {
    if (!running())
        return 0;
    const qint64 leftMs = std::max<qint64>(0, m_lengthMs - m_since.elapsed());
    // The small margin keeps an exact whole second from rounding up to one past it.
    return qint64(std::ceil(m_pace.toSeconds(leftMs) - 1e-9));
}

QString SleepTimer::remainingText() const {
    if (!running())
        return {};
    const qint64 left = remainingSeconds();
    const QString minutesSeconds = QStringLiteral("%1:%2").arg(left / 60 % 60).arg(left % 60, 2, 10, QLatin1Char('0'));
    if (left < 3600)
        return QStringLiteral("Sleep in ") + minutesSeconds;
    return QStringLiteral("Sleep in %1:%2").arg(left / 3600).arg(minutesSeconds.rightJustified(5, QLatin1Char('0')));
}

double SleepTimer::loudness() const {
    if (!running())
        return 1;
    const double left = m_pace.toSeconds(std::max<qint64>(0, m_lengthMs - m_since.elapsed()));
    return std::clamp(left / kFadeSeconds, 0.0, 1.0);
}

void SleepTimer::Tick() {
    if (m_since.elapsed() >= m_lengthMs) {
        // The tick stops first, so running() is already false in handlers of ended.
        m_tick.stop();
        emit changed();
        emit ended();
        return;
    }
    if (loudness() < 1)
        emit loudnessChanged(loudness());
    if (const qint64 seconds = remainingSeconds(); seconds != m_shownSeconds) {
        m_shownSeconds = seconds;
        emit changed();
    }
}

} // namespace radioclock
