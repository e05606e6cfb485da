// The session's part in the sound: the stored equalizer, levelling and output go to the media player at
// start, and the volume bar is remembered per station.

#include "common/error-handling.h"
#include "platform/media/media-player.h"
#include "player/session/listening-session.h"
#include "player/sound/sound-settings.h"

namespace session {

void ListeningSession::FollowSound() {
    const sound::SoundSettings settings = sound::ReadSoundSettings();
    m_media->setEqualizer(settings.equalizer);
    m_media->setLevelling(settings.level);
    m_media->setOutputDevice(settings.device);
    connect(m_media, &platform::media::MediaPlayer::VolumeChange, this, [this] {
        // Only the listener's change while the station plays is the station's; a station given its
        // volume back stores the same value again, which the store leaves as it is.
        if (m_stationPlaying && !m_volumeAddress.isEmpty())
            common::SkipOnError([this] { sound::SaveStationVolume(m_volumeAddress, m_media->volume()); });
    });
}

void ListeningSession::RestoreStationVolume(const QString &address) {
    m_volumeAddress = address;
    if (const std::optional<int> volume = sound::StationVolume(address))
        m_media->setVolume(*volume);
}

} // namespace session
