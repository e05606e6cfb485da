#include "platform/media/media-player.h"

#include "platform/media/vlc-player.h"
#include "platform/ui/message-box.h"

#include <algorithm>

namespace platform::media {

namespace {

// Bounds for TUNELARK_OPEN_TIMEOUT_MS: a limit of ten minutes is no limit for a listener.
constexpr int kMaxOpenTimeLimitMs = 600000;

std::shared_ptr<libvlc_instance_t> RequireEngine() {
    std::shared_ptr<libvlc_instance_t> engine = SharedEngine();
    if (engine == nullptr)
        throw EngineUnavailable();
    return engine;
}

} // namespace

MediaPlayer::MediaPlayer(QObject *parent) : QObject(parent) {
    if (!EngineAvailable())
        throw EngineUnavailable();
    bool valid = false;
    const int limit = qEnvironmentVariableIntValue("TUNELARK_OPEN_TIMEOUT_MS", &valid);
    if (valid && limit > 0 && limit <= kMaxOpenTimeLimitMs)
        setOpenTimeLimit(limit);
}

MediaPlayer::~MediaPlayer() = default;

VlcPlayer &MediaPlayer::engine() {
    if (m_player != nullptr)
        return *m_player;
    m_player = new VlcPlayer(RequireEngine(), m_openTimeLimitMs, this);
    m_player->setVolume(m_volume);
    m_player->setVideoWindow(m_videoWindow);
    m_player->setVideoScale(m_videoScale);
    connect(m_player, &VlcPlayer::transitioning, this, [this] { setPlayState(Transitioning); });
    connect(m_player, &VlcPlayer::buffering, this, [this] { setPlayState(Buffering); });
    connect(m_player, &VlcPlayer::playing, this, [this] { setPlayState(Playing); });
    connect(m_player, &VlcPlayer::ended, this, [this](qint64 lengthMs) {
        m_endedLengthMs = lengthMs;
        setPlayState(MediaEnded);
    });
    connect(m_player, &VlcPlayer::failed, this, &MediaPlayer::onFailed);
    connect(m_player, &VlcPlayer::videoChanged, this, &MediaPlayer::VideoChange);
    connect(m_player, &VlcPlayer::nowPlayingChanged, this, &MediaPlayer::setNowPlaying);
    return *m_player;
}

bool MediaPlayer::engineAvailable() { return EngineAvailable(); }

void MediaPlayer::setURL(const QString &url) {
    m_url = url;
    if (m_autoStart && !url.isEmpty()) {
        open();
        return;
    }
    stopPlayer();
    setPlayState(Ready);
}

void MediaPlayer::close() {
    stopPlayer();
    // A stream that was open stops before the player is ready again, so listeners see it end.
    if (m_playState != Ready)
        setPlayState(Stopped);
    setPlayState(Ready);
}

void MediaPlayer::Controls::play() {
    switch (m_player.m_playState) {
    case Playing:
    case Buffering:
    case Transitioning:
        return;
    default:
        if (!m_player.m_url.isEmpty())
            m_player.open();
    }
}

void MediaPlayer::Controls::stop() {
    if (m_player.m_playState == Ready)
        return;
    m_player.stopPlayer();
    m_player.setPlayState(Stopped);
}

void MediaPlayer::open() {
    setNowPlaying(QString());
    m_endedLengthMs = 0;
    setPlayState(Transitioning);
    engine().open(m_url, m_networkCachingMs);
    emit VideoChange(); // libVLC's picture went with the stream it stopped
}

void MediaPlayer::stopPlayer() {
    if (m_player != nullptr)
        m_player->stop();
    setNowPlaying(QString());
    emit VideoChange(); // libVLC leaves its last picture behind
}

void MediaPlayer::setPlayState(PlayState state) {
    if (state == m_playState)
        return;
    m_playState = state;
    emit StatusChange();
}

void MediaPlayer::setNowPlaying(const QString &title) {
    if (title == m_nowPlaying)
        return;
    m_nowPlaying = title;
    emit NowPlayingChange();
}

void MediaPlayer::onFailed(const QString &reason) {
    setNowPlaying(QString());
    ++m_errors.m_count;
    // Raised even when the state was Ready already (a refused address right after another
    // failure): each failure is news.
    m_playState = Ready;
    emit StatusChange();
    if (m_enableErrorDialogs)
        ui::MessageBox(reason, ui::Icon::Critical, ui::Buttons::OkOnly, tr("Media player"));
}

void MediaPlayer::setVolume(int volume) {
    const int previous = m_volume;
    m_volume = std::clamp(volume, 0, 100);
    if (m_player != nullptr)
        m_player->setVolume(m_volume);
    if (m_volume != previous)
        emit VolumeChange();
}

int MediaPlayer::openTimeLimit() const { return m_openTimeLimitMs; }

void MediaPlayer::setOpenTimeLimit(int milliseconds) {
    m_openTimeLimitMs = milliseconds;
    if (m_player != nullptr)
        m_player->setOpenTimeLimit(milliseconds);
}

void MediaPlayer::setVideoWindow(WId window) {
    m_videoWindow = window;
    if (m_player != nullptr)
        m_player->setVideoWindow(window);
}

QSize MediaPlayer::videoSize() const { return m_player != nullptr ? m_player->videoSize() : QSize(); }

void MediaPlayer::setVideoScale(float scale) {
    m_videoScale = scale;
    if (m_player != nullptr)
        m_player->setVideoScale(scale);
}

qint64 MediaPlayer::time() const { return m_player != nullptr ? m_player->time() : 0; }

AudioFormat MediaPlayer::audioFormat() const {
    return m_player != nullptr && m_playState == Playing ? m_player->audioFormat() : AudioFormat();
}

} // namespace platform::media
