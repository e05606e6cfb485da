// The desktop's media controls (MPRIS), registered once for the run: Play plays the selected station
// when nothing sounds, or goes on after a pause; Pause pauses a station that can be time-shifted and
// stops any other, as Stop does; Seek and SetPosition move within the time-shift buffer; Next and
// Previous move through the list; the station, the song and whether something sounds go out as they
// change.

#include "platform/dbus/desktop-notifications.h"
#include "platform/dbus/mpris.h"
#include "platform/media/media-player.h"
#include "player/now-playing/artist-title.h"
#include "player/session/listening-session.h"

#include <QUrl>

namespace session {

void ListeningSession::CreateDesktopControls() {
    platform::dbus::Mpris::Hooks hooks;
    hooks.raise = [this] { emit RaiseRequested(); };
    hooks.quit = [this] { emit QuitRequested(); };
    hooks.play = [this] {
        if (Paused())
            GoOn();
        else if (!Sounding())
            emit PlayRequested();
    };
    hooks.stop = [this] {
        if (Sounding() || m_stationPlaying)
            emit StopRequested();
    };
    hooks.pause = [this, stop = hooks.stop] {
        if (CanTimeShift())
            Pause();
        else
            stop();
    };
    hooks.playPause = [this, pause = hooks.pause] {
        if (Paused())
            GoOn();
        else if (Sounding())
            pause();
        else
            emit PlayRequested();
    };
    hooks.seek = [this](qint64 offset) { ShiftBy(offset / 1000); };
    hooks.setPosition = [this](qint64 position) { SeekTo(position / 1000); };
    hooks.position = [this] { return PositionMs() * 1000; };
    hooks.next = [this] { emit StepRequested(1); };
    hooks.previous = [this] { emit StepRequested(-1); };
    hooks.setVolume = [this](int volume) { m_media->setVolume(volume); };
    m_desktopControls = new platform::dbus::Mpris(hooks, kDesktopEntry, this);
    connect(m_media, &platform::media::MediaPlayer::VolumeChange, this, [this] { UpdateDesktopControls(); });
    UpdateDesktopControls();
}

void ListeningSession::ReachDesktop() {
    m_desktopControls->registerOnBus();
    m_songNotices->askServer();
}

bool ListeningSession::DesktopControlsRegistered() const { return m_desktopControls->registered(); }

void ListeningSession::setStationsToGo(bool any) {
    m_stationsToGo = any;
    UpdateDesktopControls();
}

void ListeningSession::UpdateDesktopControls() {
    if (m_desktopControls == nullptr)
        return;
    m_desktopControls->setPlaybackStatus(Paused()     ? QStringLiteral("Paused")
                                         : Sounding() ? QStringLiteral("Playing")
                                                      : QStringLiteral("Stopped"));
    const QString station = m_stationPlaying ? CurrentStationName : QString();
    const now_playing::ArtistTitle song = now_playing::SplitArtistTitle(m_media->NowPlaying());
    const QString title = song.title.isEmpty() ? station : song.title;
    if (title != m_desktopTitle || station != m_desktopStation)
        ++m_desktopTrack;
    m_desktopTitle = title;
    m_desktopStation = station;
    const QString art = m_stationPlaying && !m_logoPath.isEmpty() ? QUrl::fromLocalFile(m_logoPath).toString()
                                                                   : QString();
    m_desktopControls->setMetadata(m_desktopTrack, title, song.artist, station, art);
    m_desktopControls->setVolume(m_media->volume());
    m_desktopControls->setCanGo(m_stationsToGo);
    m_desktopControls->setCanPause(CanTimeShift());
    m_desktopControls->setCanSeek(CanTimeShift());
}

} // namespace session
