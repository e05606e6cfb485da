// The radio clock in the session: the sleep timer's fade on the media player's volume and its end;
// the alarms' station or chime, their fade-in, and their notice with Snooze and Stop.

#include "platform/dbus/desktop-notifications.h"
#include "platform/mci/mci.h"
#include "platform/media/media-player.h"
#include "player/clock/autostart-entry.h"
#include "player/session/listening-session.h"

#include <cmath>
#include <utility>

namespace session {

void ListeningSession::FollowSleepTimer() {
    // A clock's minute given from outside (tests, a demonstration) runs timers and alarms in seconds.
    bool given = false;
    if (const int minuteMs = qEnvironmentVariableIntValue("TUNELARK_MINUTE_MS", &given); given && minuteMs > 0)
        Pace.setMinuteMs(minuteMs);
    connect(&m_sleep, &radioclock::SleepTimer::loudnessChanged, this, &ListeningSession::SleepLoudness);
    connect(&m_sleep, &radioclock::SleepTimer::ended, this, [this] {
        emit SleepEnded();
        SleepLoudness(1); // for the next Play, once the station has stopped
    });
}

void ListeningSession::SleepLoudness(double loudness) {
    if (m_volumeBeforeFade < 0) {
        if (loudness >= 1)
            return;
        m_volumeBeforeFade = m_media->volume();
    }
    m_media->setVolume(int(std::lround(m_volumeBeforeFade * loudness)));
    if (loudness >= 1)
        m_volumeBeforeFade = -1;
}

namespace {

const QString kChime = QStringLiteral("ALARMCHIME");

} // namespace

void ListeningSession::FollowAlarms() {
    using radioclock::AlarmClock;
    m_alarmClock = new AlarmClock(Pace, [this] { return m_media->playState() == platform::media::MediaPlayer::Playing; }, this);
    m_alarmNotice = new platform::dbus::DesktopNotifications(QStringLiteral("Tunelark"), kDesktopEntry, this);
    connect(m_alarmNotice, &platform::dbus::DesktopNotifications::actionInvoked, this, [this](const QString &key) {
        if (key == QLatin1String("snooze"))
            m_alarmClock->snooze();
        else if (key == QLatin1String("stop"))
            m_alarmClock->stop();
    });
    connect(m_alarmClock, &AlarmClock::stationRequested, this, [this](const radioclock::Alarm &alarm) {
        emit AlarmStationRequested(alarm.station, alarm.address);
        NotifyAlarm();
    });
    connect(m_alarmClock, &AlarmClock::chimeRequested, this, [this] {
        StopReconnecting();
        emit StopRequested();
        // Any sound that may not be: a clip that cannot play is skipped, as at the first Play.
        platform::mci::mciSendString(QStringLiteral("close ") + kChime);
        m_chimeOpen = platform::mci::mciSendString(QStringLiteral("open ") + AlarmChime +
                                                   QStringLiteral(" type MPEGVideo alias ") + kChime) == 0;
        platform::mci::mciSendString(QStringLiteral("setaudio %1 volume to 0").arg(kChime));
        platform::mci::mciSendString(QStringLiteral("play %1 repeat").arg(kChime));
        NotifyAlarm();
    });
    connect(m_alarmClock, &AlarmClock::loudnessChanged, this, &ListeningSession::AlarmLoudness);
    connect(m_alarmClock, &AlarmClock::silenced, this, &ListeningSession::AlarmSilenced);
    connect(m_alarmClock, &AlarmClock::alarmsChanged, this, [this] { SaveAlarms(m_alarmClock->alarms()); });
    m_alarmFile = radioclock::ReadAlarms(radioclock::AlarmFilePath());
    m_alarmClock->setAlarms(m_alarmFile.alarms);
}

QString ListeningSession::SaveAlarms(const QList<radioclock::Alarm> &alarms) {
    m_alarmFile.alarms = alarms;
    m_alarmClock->setAlarms(alarms);
    QString error = radioclock::WriteAlarms(radioclock::AlarmFilePath(), m_alarmFile);
    if (alarms.isEmpty() && m_alarmFile.unreadable.isEmpty()) {
        const QString removal = radioclock::RemoveAutostart();
        if (!removal.isEmpty())
            error = error.isEmpty() ? removal : error + u'\n' + removal;
    }
    return error;
}

void ListeningSession::AlarmLoudness(double loudness) {
    // The listener's volume is what the alarm rises to, and what they have again after it.
    if (m_alarmVolume < 0)
        m_alarmVolume = m_media->volume();
    const int volume = m_alarmVolume;
    if (m_alarmClock->chiming())
        platform::mci::mciSendString(
            QStringLiteral("setaudio %1 volume to %2").arg(kChime).arg(std::lround(volume * 10 * loudness)));
    else
        m_media->setVolume(int(std::lround(volume * loudness)));
}

void ListeningSession::AlarmSilenced() {
    m_alarmNotice->close();
    if (std::exchange(m_chimeOpen, false))
        platform::mci::mciSendString(QStringLiteral("close ") + kChime);
    emit StopRequested();
    if (m_alarmVolume >= 0)
        m_media->setVolume(std::exchange(m_alarmVolume, -1));
}

void ListeningSession::NotifyAlarm() {
    const radioclock::Alarm &alarm = m_alarmClock->active();
    const QString body = m_alarmClock->chiming() ? m_alarmClock->chimeReason() : alarm.station;
    m_alarmNotice->notifyWithActions(QStringLiteral("Alarm ") + alarm.time.toString(QStringLiteral("HH:mm")), body,
                                     {{QStringLiteral("snooze"), QStringLiteral("Snooze 9 min")},
                                      {QStringLiteral("stop"), QStringLiteral("Stop")}});
}

} // namespace session
