/*
 * The session's core owns the media player and, in its constructor, wires up status and title
 * changes, time shift, the sleep timer, alarms, sound and the desktop controls. A live station
 * that drops is retried through a ReconnectPolicy and a single-shot timer that sets the saved URL
 * again. When the policy gives up, the station is reported unavailable. Tickets from BeginPlay
 * tell whether a play is still the current one. The session also keeps the running recording, the
 * play history with optional song notices, and the chosen station's logo.
 */
#include "player/session/listening-session.h"

#include "common/settings-store.h"
#include "directory/station-logos.h"
#include "platform/dbus/desktop-notifications.h"
#include "platform/media/media-player.h"
#include "platform/process/stop-requests.h"
#include "player/session/recording.h"

#include <QDateTime>

using platform::media::MediaPlayer;

namespace session {

ListeningSession::ListeningSession(QObject *parent)
    : QObject(parent), m_media(new MediaPlayer(this)),
      m_stopRequests(new platform::process::StopRequests(this)) {
    // Connected before any window's control, so a window sees the session's view of each change.
    connect(m_media, &MediaPlayer::StatusChange, this, &ListeningSession::MediaStatusChange);
    connect(m_media, &MediaPlayer::NowPlayingChange, this, &ListeningSession::MediaNowPlayingChange);
    FollowTimeShift();
    FollowSleepTimer();
    FollowAlarms();
    FollowSound();
    m_reconnectTimer.setSingleShot(true);
    // Each retry sets the URL saved at the first drop, not whatever the player holds then.
    connect(&m_reconnectTimer, &QTimer::timeout, this, [this] { m_media->setURL(m_reconnectUrl); });
    connect(m_stopRequests, &platform::process::StopRequests::stopRequested, this,
            &ListeningSession::EndRequested);
    History.load();
    m_songNotices = new platform::dbus::DesktopNotifications(QStringLiteral("Tunelark"), kDesktopEntry, this);
    // Made last. UpdateDesktopControls returns early while m_desktopControls is null, so the calls
    // made during earlier setup do nothing.
    CreateDesktopControls();
}

ListeningSession::~ListeningSession() {
    // A recording's last signals must not reach a session half gone.
    if (m_recording)
        m_recording->disconnect(this);
}

ListeningSession::Ticket ListeningSession::BeginPlay() {
    StopReconnecting();
    // m_onAir stays false until the new stream reaches Playing, so a stop before that is not taken
    // as a drop. Each play gets a higher ticket, so a caller holding an older one can see that a
    // newer play has begun.
    m_onAir = false;
    return ++m_ticket;
}

void ListeningSession::setStationPlaying(bool playing) {
    // A repeated value does nothing, so the recording hears stationStopped once per stop.
    if (playing == m_stationPlaying)
        return;
    m_stationPlaying = playing;
    UpdateDesktopControls();
    if (!playing && m_recording)
        m_recording->stationStopped();
}

bool ListeningSession::Sounding() const {
    switch (m_media->playState()) {
    case MediaPlayer::Playing:
    case MediaPlayer::Buffering:
    case MediaPlayer::Transitioning:
        return true;
    default:
        // A station between retries counts as sounding, though the player itself is stopped.
        return Reconnecting();
    }
}

void ListeningSession::MediaStatusChange() {
    const int state = m_media->playState();
    // Reaching Playing marks the station on air and ends any retry series.
    if (state == MediaPlayer::Playing) {
        m_onAir = true;
        StopReconnecting();
    } else if (m_stationPlaying) {
        // A live station that stops on its own after playing dropped; one that fails to come back
        // during the retries is tried again. A media with a length that ends has simply ended.
        const bool failed = state == MediaPlayer::Ready && m_media->Error().errorCount() > 0;
        // A drop needs the stream to have played and to have no length. A file with a length that
        // reaches its end is not retried.
        const bool dropped = state == MediaPlayer::MediaEnded && m_onAir && m_media->endedLength() == 0;
        // A failed load is retried only within a series. A station that fails at its first play is
        // not retried.
        if (dropped || (failed && Reconnecting()))
            StationDropped();
    }
    TimeShiftStatusChange();
    UpdateDesktopControls();
    emit StatusChange();
}

void ListeningSession::StationDropped() {
    // Only the first drop of a series saves the URL and starts the policy. Later drops keep the
    // same series, so its delays advance.
    if (!Reconnecting()) {
        m_reconnectUrl = m_media->URL();
        m_reconnect.start();
        emit ReconnectingChange();
    }
    // Clearing the errors lets the next attempt's failure be counted afresh.
    m_media->Error().clearErrorQueue();
    ScheduleReconnect();
}

void ListeningSession::ScheduleReconnect() {
    const std::optional<int> delay = m_reconnect.nextDelayMs();
    if (delay) {
        m_reconnectTimer.start(*delay);
        return;
    }
    StopReconnecting();
    // The ticket is taken before the signal. If a handler starts another play, IsCurrent fails and
    // the new station is not marked as stopped.
    const Ticket ticket = m_ticket;
    emit StationUnavailable();
    if (IsCurrent(ticket))
        setStationPlaying(false);
}

void ListeningSession::StopReconnecting() {
    // ReconnectingChange is emitted only when a retry series really ends.
    if (!Reconnecting())
        return;
    m_reconnect.stop();
    m_reconnectTimer.stop();
    UpdateDesktopControls();
    emit ReconnectingChange();
}

void ListeningSession::MediaNowPlayingChange() {
    UpdateDesktopControls();
    const QString title = m_media->NowPlaying();
    // An empty title adds no history entry and no notice.
    if (title.isEmpty())
        return;
    // A history that cannot be saved still shows what was heard in this run.
    History.add({QDateTime::currentDateTime(), CurrentStationName, title});
    emit HistoryChange();
    const bool notify = common::GetSetting(common::kApplication, QStringLiteral("NowPlaying"),
                                           QStringLiteral("Notify")) == QLatin1String("1");
    // The setting is read on every title. A notice goes out only when it is "1" and the window is
    // not in sight.
    if (notify && !m_windowInSight)
        m_songNotices->notify(CurrentStationName, title, m_logoPath);
}

void ListeningSession::StartRecording(std::unique_ptr<Recording> recording) {
    m_recording = std::move(recording);
    connect(m_recording.get(), &Recording::finished, this, [this](const QString &error) {
        // The recording is told to the window, which still reads what it made; it goes afterwards.
        Recording *ended = m_recording.release();
        emit RecordingFinished(error, ended->madeIn());
        ended->deleteLater();
    });
}

void ListeningSession::StationChosen(const QString &address) {
    RestoreStationVolume(address);
    if (m_recording)
        m_recording->followStation(address, CurrentStationName);
    // Deleting the previous fetch drops its pending `found`, so an earlier station's logo cannot
    // arrive after this choice.
    delete m_logoFetch;
    // The old logo is cleared and announced at once; the `found` handler sets the new one when it
    // comes.
    m_logoPath.clear();
    m_logoFetch = new directory::LogoFetch(address, this);
    connect(m_logoFetch, &directory::LogoFetch::found, this, [this](const QString &path) {
        m_logoPath = path;
        UpdateDesktopControls();
        emit LogoChange();
    });
    UpdateDesktopControls();
    emit LogoChange();
}

} // namespace session
