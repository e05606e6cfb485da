#include "platform/media/media-player.h"

#include "platform/media/buffer-feed.h"
#include "platform/media/vlc-player.h"
#include "platform/stream/stream-engine.h"
#include "platform/ui/message-box.h"

#include <QTimer>
#include <algorithm>

namespace platform::media {

namespace {

// Bounds for TUNELARK_OPEN_TIMEOUT_MS: a limit of ten minutes is no limit for a listener.
constexpr int kMaxOpenTimeLimitMs = 600000;
// libVLC's cache of the engine's buffer: it is on this machine, so a little does, and the less libVLC
// holds, the closer what it says it plays is to what is heard.
constexpr int kFeedCachingMs = 300;
// How often the heard position is looked at for a new title: well within the second a title may lag.
constexpr int kHeardClockMs = 100;
// Where "live" is heard from: a second behind the newest byte, so the sound does not stall on every
// piece the station sends late.
constexpr qint64 kLiveCushionMs = 1000;
// A first playing time within this of the time since the feed began playing counts from the feed's start.
constexpr qint64 kFeedClockSlackMs = 1000;
// Heard further behind the station than this, the listener went back: a play starts from the burst a
// server sends at connecting, a few seconds behind.
constexpr qint64 kShiftedMs = 10000;
// A stream's bytes per second until it is known: 128 kbit/s, the most common.
constexpr qint64 kDefaultByteRate = 16000;
// Playlists naming playlists are followed this deep: they may name themselves.
constexpr int kMaxPlaylistHops = 8;

std::shared_ptr<libvlc_instance_t> RequireEngine() {
    std::shared_ptr<libvlc_instance_t> engine = SharedEngine();
    if (engine == nullptr)
        throw EngineUnavailable();
    return engine;
}

} // namespace

MediaPlayer::MediaPlayer(QObject *parent) : QObject(parent), m_heardClock(new QTimer(this)) {
    m_heardClock->setInterval(kHeardClockMs);
    connect(m_heardClock, &QTimer::timeout, this, &MediaPlayer::showHeardTitle);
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
    m_player->setVideoWindow(m_videoWindow ? m_videoWindow() : 0);
    m_player->setVideoScale(m_videoScale);
    m_player->setEqualizer(m_equalizer);
    m_player->setLevelling(m_levelling);
    m_player->setOutputDevice(m_device);
    connect(m_player, &VlcPlayer::transitioning, this, [this] { setPlayState(Transitioning); });
    connect(m_player, &VlcPlayer::buffering, this, [this] { setPlayState(Buffering); });
    connect(m_player, &VlcPlayer::playing, this, [this] {
        m_feedPlaying.start();
        m_feedTimeZero = -1;
        setPlayState(Playing);
    });
    connect(m_player, &VlcPlayer::ended, this, [this](qint64 lengthMs) {
        m_endedLengthMs = lengthMs;
        setPlayState(MediaEnded);
    });
    connect(m_player, &VlcPlayer::failed, this, [this](const QString &reason) {
        if (m_stream != nullptr)
            m_stream->stop();
        onFailed(reason);
    });
    // libVLC's walk of the playlist waits while the engine tries the entry.
    connect(m_player, &VlcPlayer::streamEntry, this, &MediaPlayer::openInStreamEngine);
    connect(m_player, &VlcPlayer::videoChanged, this, &MediaPlayer::VideoChange);
    connect(m_player, &VlcPlayer::nowPlayingChanged, this, [this](const QString &title) {
        // Titles the station sends beside the sound come from the engine, in time with it.
        if (m_feed == nullptr || !m_feed->buffer()->hasTitles())
            setNowPlaying(title);
    });
    return *m_player;
}

stream::StreamEngine &MediaPlayer::streamEngine() {
    if (m_stream != nullptr)
        return *m_stream;
    m_stream = new stream::StreamEngine(this);
    m_stream->setTimeShiftMinutes(m_timeShiftMinutes);
    connect(m_stream, &stream::StreamEngine::sound, this, [this] {
        playFromBuffer(m_stream->buffer()->oldest());
        emit StationStreamBegan();
    });
    connect(m_stream, &stream::StreamEngine::elsewhere, this, [this](bool playlist) {
        // A playlist that names playlists read here again may name itself.
        if (playlist && ++m_playlistHops > kMaxPlaylistHops) {
            stopPlayer();
            return onFailed(QStringLiteral("The playlists of \"%1\" nest too deeply.").arg(m_url));
        }
        engine().open(m_streamAddress, m_networkCachingMs);
    });
    connect(m_stream, &stream::StreamEngine::failed, this, [this](const QString &reason) {
        // A playlist's entry that does not play: its next one may.
        if (m_player != nullptr && m_player->playNextEntry())
            return;
        stopPlayer();
        onFailed(reason);
    });
    connect(m_stream, &stream::StreamEngine::timeShiftUnavailable, this, &MediaPlayer::timeShiftLost);
    return *m_stream;
}

void MediaPlayer::playFromBuffer(qint64 position) {
    m_feed = std::make_shared<BufferFeed>(m_stream->buffer(), position, m_stream->fileLength());
    engine().openFeed(m_feed, m_url, kFeedCachingMs);
    m_heardClock->start();
}

qint64 MediaPlayer::byteRate() const {
    if (const qint64 exact = m_feed != nullptr ? m_feed->buffer()->codecByteRate() : 0; exact > 0)
        return exact;
    if (const qint64 stated = m_stream != nullptr ? m_stream->statedByteRate() : 0; stated > 0)
        return stated;
    return m_measuredByteRate > 0 ? m_measuredByteRate : kDefaultByteRate;
}

qint64 MediaPlayer::heardPosition() const {
    if (m_feed == nullptr)
        return 0;
    if (m_playState == Paused)
        return std::max(m_heldPosition, m_feed->buffer()->oldest());
    // libVLC's playing time since the feed's first byte was heard, and the feed lets libVLC pace its
    // reading by the sound (it can seek), so the time stays within the small cache of what is heard:
    // titles came within 0.2 s of their sound on the null sink here. The bytes libVLC has read run
    // ahead by its read-ahead besides, which varies with the format, so the time is the better measure.
    const qint64 heardMs = m_feedTimeZero < 0 ? 0 : time() - m_feedTimeZero;
    return std::min(m_feed->start() + std::max<qint64>(heardMs, 0) * byteRate() / 1000, m_feed->buffer()->newest());
}

void MediaPlayer::settleFeedClock() {
    if (m_feedTimeZero >= 0 || m_playState != Playing)
        return;
    if (const qint64 now = time(); now > 0) {
        const qint64 zero = now - m_feedPlaying.elapsed();
        m_feedTimeZero = zero < kFeedClockSlackMs ? 0 : zero;
    }
}

void MediaPlayer::showHeardTitle() {
    // Kept for the stream: libVLC knows the rate of what it plays only a while after each start (a
    // pause, a jump), and positions in the buffer must not move with it. Asked until known: asking
    // walks libVLC's tracks and settings, ten times a second.
    if (m_measuredByteRate == 0 && m_player != nullptr)
        m_measuredByteRate = m_player->audioFormat().kbitPerSecond * 125;
    settleFeedClock();
    if (m_feed != nullptr && m_feed->buffer()->hasTitles())
        setNowPlaying(m_feed->buffer()->titleAt(heardPosition()));
}

qint64 MediaPlayer::livePosition() const {
    const std::shared_ptr<stream::TimeShiftBuffer> &buffer = m_feed->buffer();
    return std::max(buffer->oldest(), buffer->newest() - kLiveCushionMs * byteRate() / 1000);
}

bool MediaPlayer::canTimeShift() const {
    // The window a buffer keeps in memory when its disk fails is for the songs being recorded.
    return m_feed != nullptr && m_stream != nullptr && m_stream->buffer() == m_feed->buffer() &&
           m_stream->fileLength() < 0 && m_stream->timeShiftOnDisk();
}

void MediaPlayer::timeShiftLost(const QString &reason) {
    // What is heard from behind may have gone with the file: the station goes on from live. A pause
    // stays a pause until Play.
    const bool behind = m_feed != nullptr && m_playState != Paused &&
                        m_feed->buffer()->newest() - heardPosition() > kShiftedMs * byteRate() / 1000;
    if (behind) {
        setPlayState(Transitioning);
        playFromBuffer(livePosition());
    }
    emit TimeShiftError(reason);
}

qint64 MediaPlayer::timeShiftBehindMs() const {
    if (!canTimeShift())
        return 0;
    return std::max<qint64>(0, (m_feed->buffer()->newest() - heardPosition()) * 1000 / byteRate());
}

qint64 MediaPlayer::timeShiftPositionMs() const {
    return canTimeShift() ? heardPosition() * 1000 / byteRate() : 0;
}

void MediaPlayer::seekBehindLive(qint64 milliseconds) {
    if (!canTimeShift())
        return;
    const std::shared_ptr<stream::TimeShiftBuffer> &buffer = m_feed->buffer();
    const qint64 back = std::max(milliseconds, kLiveCushionMs) * byteRate() / 1000;
    const qint64 position = std::clamp(buffer->newest() - back, buffer->oldest(), buffer->newest());
    if (m_playState == Paused) {
        m_heldPosition = position;
        return;
    }
    setPlayState(Transitioning);
    playFromBuffer(position);
}

void MediaPlayer::goLive() {
    seekBehindLive(kLiveCushionMs);
    if (m_playState == Paused)
        m_controls.play();
}

void MediaPlayer::setTimeShiftMinutes(int minutes) {
    m_timeShiftMinutes = std::clamp(minutes, 1, kMaxTimeShiftMinutes);
    if (m_stream != nullptr)
        m_stream->setTimeShiftMinutes(m_timeShiftMinutes);
}

QString MediaPlayer::timeShiftFile() const {
    return m_stream != nullptr && m_stream->buffer() ? m_stream->buffer()->filePath() : QString();
}

std::optional<stream::StationStream> MediaPlayer::stationStream() const {
    std::optional<stream::StationStream> station =
        m_stream != nullptr ? m_stream->stationStream() : std::nullopt;
    if (station && m_feed != nullptr && m_feed->buffer() == station->buffer)
        station->heard = heardPosition();
    return station;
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
    case Paused: {
        // A pause whose buffer lost its disk meanwhile goes on live.
        const qint64 from = m_player.canTimeShift() ? m_player.heardPosition() : m_player.livePosition();
        m_player.setPlayState(Transitioning);
        m_player.playFromBuffer(from);
        return;
    }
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

void MediaPlayer::Controls::pause() {
    if (!m_player.canTimeShift() || m_player.m_playState == Paused)
        return;
    // The heard clock goes on: a title the station names only now may belong to the held sound.
    m_player.m_heldPosition = m_player.heardPosition();
    m_player.engine().stop();
    m_player.setPlayState(Paused);
}

void MediaPlayer::open() {
    engine(); // where libVLC cannot start, EngineUnavailable comes before anything changes
    setNowPlaying(QString());
    m_endedLengthMs = 0;
    setPlayState(Transitioning);
    m_playlistHops = 0;
    openAddress(m_url);
    emit VideoChange(); // libVLC's picture went with the stream it stopped
}

void MediaPlayer::openAddress(const QString &address) {
    if (stream::StreamEngine::Reads(address)) {
        stopPlayer();
        openInStreamEngine(address);
        return;
    }
    if (m_stream != nullptr)
        m_stream->stop();
    engine().open(address, m_networkCachingMs);
}

void MediaPlayer::openInStreamEngine(const QString &address) {
    m_streamAddress = address;
    streamEngine().open(QUrl(address), m_openTimeLimitMs);
}

void MediaPlayer::stopPlayer() {
    if (m_player != nullptr)
        m_player->stop();
    if (m_stream != nullptr)
        m_stream->stop();
    m_feed.reset();
    m_measuredByteRate = 0;
    m_heardClock->stop();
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

void MediaPlayer::setEqualizer(const Equalizer &equalizer) {
    m_equalizer = equalizer;
    if (m_player != nullptr)
        m_player->setEqualizer(equalizer);
}

void MediaPlayer::setLevelling(bool on) {
    m_levelling = on;
    if (m_player != nullptr)
        m_player->setLevelling(on);
}

QList<OutputDevice> MediaPlayer::outputDevices() { return engine().outputDevices(); }

void MediaPlayer::setOutputDevice(const QString &name) {
    m_device = name;
    if (m_player != nullptr)
        m_player->setOutputDevice(name);
}

bool MediaPlayer::outputDeviceMissing() const {
    return m_player != nullptr && m_player->outputDeviceMissing();
}

int MediaPlayer::openTimeLimit() const { return m_openTimeLimitMs; }

void MediaPlayer::setOpenTimeLimit(int milliseconds) {
    m_openTimeLimitMs = milliseconds;
    if (m_player != nullptr)
        m_player->setOpenTimeLimit(milliseconds);
}

void MediaPlayer::setVideoWindow(const QObject *owner, std::function<WId()> window) {
    m_videoWindowOwner = owner;
    m_videoWindow = std::move(window);
    if (m_player != nullptr)
        m_player->setVideoWindow(m_videoWindow ? m_videoWindow() : 0);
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
