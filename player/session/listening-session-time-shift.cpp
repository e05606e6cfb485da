// Time shift: the listener pauses the station and goes on where it paused, goes back and forward
// within what its buffer holds, and back to live. The desktop hears of each jump; a buffer that
// cannot be kept on disk is told once, and the station plays on live.

#include "common/error-handling.h"
#include "common/settings-store.h"
#include "platform/dbus/mpris.h"
#include "platform/media/media-player.h"
#include "player/session/listening-session.h"

using platform::media::MediaPlayer;

namespace session {

namespace {

// Asked for less than this behind the station, the listener is taken to live: live is heard a
// little behind it anyway.
constexpr qint64 kNearlyLiveMs = 3000;

const QString kSection = QStringLiteral("TimeShift");
const QString kMinutes = QStringLiteral("Minutes");

// The stored length; the engine's default when none is stored or it cannot be read.
int StoredMinutes() {
    int minutes = 0;
    common::SkipOnError(
        [&] { minutes = common::GetSetting(common::kApplication, kSection, kMinutes).trimmed().toInt(); });
    return minutes > 0 ? minutes : platform::media::MediaPlayer::kDefaultTimeShiftMinutes;
}

} // namespace

void ListeningSession::FollowTimeShift() {
    m_media->setTimeShiftMinutes(StoredMinutes());
    connect(m_media, &MediaPlayer::TimeShiftError, this, [this](const QString &reason) {
        // Heard from behind, the player went to live; a pause stays until Play.
        m_behindLive = Paused();
        UpdateDesktopControls();
        emit TimeShiftChange();
        if (m_timeShiftLossTold)
            return;
        m_timeShiftLossTold = true;
        emit TimeShiftUnavailable(reason);
    });
}

void ListeningSession::TimeShiftStatusChange() {
    // Stop, another station and a reload close the stream, and its buffer with it.
    if (!CanTimeShift() && !Paused())
        m_behindLive = false;
    if (CanTimeShift() && m_media->playState() == MediaPlayer::Playing)
        m_timeShiftLossTold = false;
}

int ListeningSession::TimeShiftMinutes() const { return m_media->timeShiftMinutes(); }

void ListeningSession::SetTimeShiftMinutes(int minutes) {
    m_media->setTimeShiftMinutes(minutes);
    common::SaveSetting(common::kApplication, kSection, kMinutes, QString::number(TimeShiftMinutes()));
}

bool ListeningSession::CanTimeShift() const { return m_media->canTimeShift(); }

bool ListeningSession::Paused() const { return m_media->playState() == MediaPlayer::Paused; }

qint64 ListeningSession::BehindLiveMs() const { return m_media->timeShiftBehindMs(); }

qint64 ListeningSession::PositionMs() const { return m_media->timeShiftPositionMs(); }

void ListeningSession::PauseOrGoOn() {
    if (Paused())
        GoOn();
    else
        Pause();
}

void ListeningSession::Pause() {
    if (!CanTimeShift() || Paused())
        return;
    m_media->controls().pause();
    m_behindLive = true;
    emit TimeShiftChange();
}

void ListeningSession::GoOn() {
    if (!Paused())
        return;
    m_media->controls().play();
    emit TimeShiftChange();
}

void ListeningSession::ShiftBy(qint64 milliseconds) {
    if (CanTimeShift())
        SeekBehindLive(BehindLiveMs() - milliseconds);
}

void ListeningSession::SeekTo(qint64 milliseconds) {
    if (CanTimeShift())
        SeekBehindLive(PositionMs() + BehindLiveMs() - milliseconds);
}

void ListeningSession::SeekBehindLive(qint64 milliseconds) {
    if (milliseconds < kNearlyLiveMs)
        return GoLive();
    m_media->seekBehindLive(milliseconds);
    m_behindLive = true;
    TimeShifted();
}

void ListeningSession::GoLive() {
    // Live already: going there again would only break the sound.
    if (!m_behindLive && !Paused())
        return;
    m_media->goLive();
    m_behindLive = false;
    TimeShifted();
}

void ListeningSession::TimeShifted() {
    UpdateDesktopControls();
    if (m_desktopControls != nullptr)
        m_desktopControls->seeked(PositionMs() * 1000);
    emit TimeShiftChange();
}

} // namespace session
