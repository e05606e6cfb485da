#pragma once
// The listening session: what the player is doing, for as long as the program runs. Windows come and
// go on top of it (a settings save unloads the window and loads a new one); the session keeps the one
// media player, the station that plays and its play ticket, the title and the song history, the
// reconnect, the running recording (sound card or songs), the scheduled recordings it carries out
// itself, the desktop's media controls and notifications, and the stop requests from outside. The window's
// handlers call it; what it does comes back as signals.
//
// Threads: GUI thread; everything arrives through the event loop.

#include "player/clock/alarm-clock.h"
#include "player/clock/alarm-file.h"
#include "player/clock/clock-pace.h"
#include "player/clock/sleep-timer.h"
#include "player/clock/schedule-runner.h"
#include "player/now-playing/reconnect-policy.h"
#include "player/now-playing/song-history.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace platform::media {
class MediaPlayer;
}
namespace platform::dbus {
class Mpris;
class DesktopNotifications;
} // namespace platform::dbus
namespace platform::process {
class StopRequests;
}
namespace directory {
class LogoFetch;
}

namespace session {

class Recording;

class ListeningSession : public QObject {
    Q_OBJECT
public:
    // The id of the installed desktop entry, which MPRIS and the notifications name so the desktop
    // shows the player's name, icon and notification settings.
    static inline const QString kDesktopEntry = QStringLiteral("org.example.tunelark.Tunelark");
    static inline const QString kReconnecting = QStringLiteral("Reconnecting…");

    explicit ListeningSession(QObject *parent = nullptr);
    ~ListeningSession() override;

    // The one media player of the run. The session follows its StatusChange before any window does.
    platform::media::MediaPlayer &Media() { return *m_media; }

    // Play tickets: each Play begins a new one. A handler that waits on the listener (a message box)
    // and finds its ticket no longer current afterwards leaves the station that plays now alone.
    using Ticket = quint64;
    Ticket BeginPlay();
    Ticket CurrentTicket() const { return m_ticket; }
    bool IsCurrent(Ticket ticket) const { return ticket == m_ticket; }

    // True from Play until Stop or a reported failure; a running recording is told when it ends.
    bool StationPlaying() const { return m_stationPlaying; }
    void setStationPlaying(bool playing);
    // The trimmed name of the station last started with Play.
    QString CurrentStationName;
    // True once the first Play of the run has played the clip.
    bool ClipPlayed = false;
    // Something plays or is on its way: opening, buffering, playing or reconnecting.
    bool Sounding() const;

    // Staying on air: a live station that stops on its own after it played is opened again on the
    // reconnect policy's timetable; a media with a length that ends has ended.
    bool Reconnecting() const { return m_reconnect.active(); }
    void StopReconnecting();

    // Time shift of the station that plays, while its buffer holds it (listening-session-time-shift.cpp):
    // pause and go on, go back and forward, live. Stop, another station or a reload ends it.
    bool CanTimeShift() const;
    bool Paused() const;
    // The listener paused or went back and has not come back to live since: the station is heard
    // BehindLiveMs() behind.
    bool BehindLive() const { return m_behindLive; }
    qint64 BehindLiveMs() const;
    // Pauses what plays, or goes on where it paused.
    void PauseOrGoOn();
    void Pause();
    void GoOn();
    // `milliseconds` forward (back when negative), as far as the buffer reaches; forward past live
    // is live.
    void ShiftBy(qint64 milliseconds);
    void GoLive();
    // Where the station is heard, in milliseconds of it since it began to play (the desktop's
    // position); SeekTo goes there within what the buffer holds.
    qint64 PositionMs() const;
    void SeekTo(qint64 milliseconds);
    // How many minutes of a station its buffer keeps (the settings' section "TimeShift", key
    // "Minutes"; 30 unless set, 240 at most); a change is kept and holds from the next station played.
    int TimeShiftMinutes() const;
    void SetTimeShiftMinutes(int minutes);

    // Every title heard, with its station.
    now_playing::SongHistory History;
    // The scheduled recordings the player carries out while no user manager runs their timers.
    schedules::ScheduleRunner Schedules;
    // Whether the listener sees the window (shown, not minimised): titles heard while it is out of
    // sight are told as desktop notifications when the listener asked for them.
    void setWindowInSight(bool inSight) { m_windowInSight = inSight; }
    // Puts the desktop's media controls on the session bus and asks the notification server how it
    // shows a notice. Nothing reaches the bus before: connecting waits for the bus's daemon, which
    // the player does once its first window is on the screen.
    void ReachDesktop();
    // Whether the desktop's media controls are on the session bus.
    bool DesktopControlsRegistered() const;
    // Whether there is a station to go to with the desktop's Next and Previous.
    void setStationsToGo(bool any);

    // The running recording, when one runs; it follows the station the listener hears.
    Recording *RunningRecording() const { return m_recording.get(); }
    void StartRecording(std::unique_ptr<Recording> recording);
    // Play chose another station: a running recording goes on with it, and its logo is looked for.
    void StationChosen(const QString &address);
    // The cached logo of the station chosen last; empty while it has none (yet).
    QString LogoPath() const { return m_logoPath; }
    // The radio clock (listening-session-clock.cpp). Pace is the length of its minute, shortened only
    // by tests. The sleep timer turns the volume down over its last 30 s, then asks for Stop
    // (SleepEnded) and puts the volume back for the next Play; cancelling it puts it back at once.
    radioclock::Pace Pace;
    radioclock::SleepTimer &Sleep() { return m_sleep; }
    // The alarms, read from the alarm file when the session starts (AlarmFileError says what could not
    // be read). When one sounds, the session asks the window for its station (AlarmStationRequested)
    // and fades its volume in; in its place it sounds the chime (AlarmChime, the program folder's
    // clip) over and over through the multimedia commands. Snooze and Stop put the listener's volume
    // back and stop what sounds; a notification with Snooze and Stop shows while it sounds.
    radioclock::AlarmClock &Alarms() { return *m_alarmClock; }
    QString AlarmFileError() const { return m_alarmFile.error; }
    // Keeps `alarms` in the alarm file and at work; empty, or why they could not be saved (they work
    // all the same). With no alarm left, Tunelark no longer starts at login.
    QString SaveAlarms(const QList<radioclock::Alarm> &alarms);
    QString AlarmChime;

    // Asks the window to play what the desktop opened with the player (OpenRequested).
    void Open(const QStringList &items) { emit OpenRequested(items); }

signals:
    // The session's view of the play state changed (after the media player's own StatusChange).
    void StatusChange();
    // Reconnect attempts began or ended.
    void ReconnectingChange();
    // The reconnect gave up (or a station failed): the window tells the listener, then the
    // session marks the station stopped unless a newer Play came meanwhile.
    void StationUnavailable();
    // A title was added to the history.
    void HistoryChange();
    // The desktop (MPRIS) or the system asks: play the selected station, stop, move through the
    // list, show the window, close the player, end at once on a stop request.
    void PlayRequested();
    void StopRequested();
    void StepRequested(int step);
    void RaiseRequested();
    void QuitRequested();
    void EndRequested();
    // The recording ended (stopped or failed): `error` is empty after a stop; `madeIn` lists the
    // files or folders that hold what it made.
    void RecordingFinished(const QString &error, const QStringList &madeIn);
    // LogoPath() changed.
    void LogoChange();
    // Paused, went back, forward or live, or the time shift came or went.
    void TimeShiftChange();
    // The time-shift buffer cannot be kept on disk: the station plays on live without it. Said once,
    // and again only after a buffer was kept since.
    void TimeShiftUnavailable(const QString &reason);
    // The desktop opened playlist files or station addresses with the player (`Tunelark FILE`, also
    // handed over by a copy started later): the window plays the first that plays.
    void OpenRequested(const QStringList &items);
    // The sleep timer ran out: the window stops as Stop does, saving a running recording without
    // asking the listener (who is asleep) anything.
    void SleepEnded();
    // An alarm wants its station: the window plays it.
    void AlarmStationRequested(const QString &name, const QString &address);

private:
    void CreateDesktopControls();
    void UpdateDesktopControls();
    void MediaStatusChange();
    void MediaNowPlayingChange();
    void StationDropped();
    void ScheduleReconnect();
    // Time shift: follows the media player's (from the constructor); what a play state change means
    // for it; a jump to `milliseconds` behind live (live when that is nearly live); a jump told.
    void FollowTimeShift();
    void TimeShiftStatusChange();
    void SeekBehindLive(qint64 milliseconds);
    void TimeShifted();
    void FollowSleepTimer();
    void SleepLoudness(double loudness);
    void FollowAlarms();
    void AlarmLoudness(double loudness);
    void AlarmSilenced();
    void NotifyAlarm();
    // Sound (listening-session-sound.cpp): applies the stored sound settings to the media player and
    // keeps the volume the listener sets while a station plays as that station's; gives a station its
    // own volume back when it is chosen again.
    void FollowSound();
    void RestoreStationVolume(const QString &address);

    platform::media::MediaPlayer *m_media;
    Ticket m_ticket = 0;
    bool m_stationPlaying = false;
    // Playing has been reached since the station was chosen; a drop before that is no drop.
    bool m_onAir = false;
    now_playing::ReconnectPolicy m_reconnect;
    QTimer m_reconnectTimer;
    QString m_reconnectUrl;
    bool m_windowInSight = true;
    bool m_stationsToGo = false;
    platform::dbus::Mpris *m_desktopControls = nullptr;
    platform::dbus::DesktopNotifications *m_songNotices = nullptr;
    platform::process::StopRequests *m_stopRequests = nullptr;
    // Songs told apart for the desktop: a new number whenever the title or the station changes.
    int m_desktopTrack = 0;
    QString m_desktopTitle, m_desktopStation;
    std::unique_ptr<Recording> m_recording;
    directory::LogoFetch *m_logoFetch = nullptr;
    QString m_logoPath;
    bool m_behindLive = false;
    bool m_timeShiftLossTold = false;
    radioclock::SleepTimer m_sleep{Pace};
    // The listener's volume while the sleep timer fades it; -1 when no fade runs.
    int m_volumeBeforeFade = -1;
    radioclock::AlarmFile m_alarmFile;
    radioclock::AlarmClock *m_alarmClock = nullptr;
    // The listener's volume while an alarm fades in; -1 while none sounds.
    int m_alarmVolume = -1;
    bool m_chimeOpen = false;
    platform::dbus::DesktopNotifications *m_alarmNotice = nullptr;
    QString m_volumeAddress; // the station whose volume the volume bar sets
};

} // namespace session
