#pragma once
// The media player: plays a stream address and reports its state, with the members the player's
// control has always had, named as the player names them. It holds no widget, so it can outlive the
// window that shows it: a MediaPlayerControl shows its picture and its bar. Backed by libVLC
// (VlcPlayer), whose player is made at the first address opened: making it starts an audio output, a
// cost a player that has not played yet need not pay at start-up.
//
// An http or https address is opened by the stream engine (stream::StreamEngine) over one connection:
// sound goes through its time-shift buffer into libVLC (BufferFeed), and a station's song title shows
// when its first byte is heard. What the engine does not read (HLS, video, other formats) libVLC opens
// itself, as it does every other address; libVLC reads a playlist, and its http or https entry comes
// back to the engine.
//
// Threads: GUI thread only. libVLC's own threads never touch this object; their news arrives
// through the event loop, so StatusChange is always raised on the GUI thread.

#include "platform/media/vlc-engine.h"

#include "platform/media/audio-format.h"
#include "platform/media/equalizer.h"
#include "platform/media/output-device.h"
#include "platform/stream/station-stream.h"
#include "platform/stream/stream-engine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qwindowdefs.h>

class QTimer;

namespace platform::media {

class BufferFeed;
class VlcPlayer;

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    // The play states, in the control's own numbering. Only a stream the engine reads pauses; this
    // player never waits for a server between opening and buffering, so Waiting does not occur.
    enum PlayState {
        Stopped = 1,
        Paused = 2,
        Playing = 3,
        Buffering = 6,
        Waiting = 7,
        MediaEnded = 8,
        Transitioning = 9,
        Ready = 10 // nothing open; also the state after a failed open
    };

    // `controls`: play and stop the current address without changing it.
    class Controls {
    public:
        // Plays the current address from its start unless it is playing or opening already.
        void play();
        // Stops playing; the address stays. Does nothing while nothing is open.
        void stop();
        // Holds the sound where it is while the station goes on filling the time-shift buffer; play()
        // goes on from there. Only while a stream the engine reads plays (canTimeShift()).
        void pause();

    private:
        friend class MediaPlayer;
        explicit Controls(MediaPlayer &player) : m_player(player) {}
        MediaPlayer &m_player;
    };

    // `Error`: one entry per failed request, until the queue is cleared.
    class ErrorQueue {
    public:
        int errorCount() const { return m_count; }
        void clearErrorQueue() { m_count = 0; }

    private:
        friend class MediaPlayer;
        int m_count = 0;
    };

    // `settings`: invokeURLs lets the media open web pages it names. libVLC raises no such events,
    // so the value is only kept.
    class Settings {
    public:
        bool invokeURLs() const { return m_invokeURLs; }
        void setInvokeURLs(bool invoke) { m_invokeURLs = invoke; }

    private:
        bool m_invokeURLs = true;
    };

    static constexpr int kDefaultOpenTimeLimitMs = 20000;

    // Starts no libVLC yet: that waits for the first address opened, which throws EngineUnavailable
    // when libVLC cannot start.
    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    // Whether a player can play here (libVLC starts).
    static bool engineAvailable();

    // The address to play. Setting it stops what plays; with autoStart the new address is opened
    // and played, an empty one leaves the player ready with nothing open. Addresses other than
    // network streams and local files fail like an unreachable station. Opening throws EngineUnavailable
    // where libVLC cannot start.
    QString URL() const { return m_url; }
    void setURL(const QString &url);
    // Stops and releases the current stream; the address stays for controls().play().
    void close();
    // One of PlayState.
    int playState() const { return m_playState; }
    // How long the media that ended last was, in milliseconds: 0 for a live stream, which has no
    // length and whose end is a drop, not the end of what it had to play.
    qint64 endedLength() const { return m_endedLengthMs; }
    // The title the station sends with its stream for what plays now, on one line; empty while it
    // sends none and whenever nothing plays.
    QString NowPlaying() const { return m_nowPlaying; }

    Controls &controls() { return m_controls; }
    ErrorQueue &Error() { return m_errors; }
    Settings &settings() { return m_settings; }

    // 0 to 100; values outside are clamped.
    int volume() const { return m_volume; }
    void setVolume(int volume);
    // The equalizer: applied at once while playing, and to everything played after.
    Equalizer equalizer() const { return m_equalizer; }
    void setEqualizer(const Equalizer &equalizer);
    // Even loudness from station to station (libVLC's compressor), applied at once while playing.
    bool levelling() const { return m_levelling; }
    void setLevelling(bool on);
    // The sound server's outputs. Asking starts libVLC's player (EngineUnavailable where it cannot).
    QList<OutputDevice> outputDevices();
    // The output chosen by its name (empty: the server's default). A connected one plays the sound at
    // once; one that is not connected leaves it on the default output, which outputDeviceMissing() then
    // says (known once libVLC's player is made: at the first address or outputDevices()). Choosing the
    // default while a chosen output plays takes effect from the next station or Play.
    QString outputDevice() const { return m_device; }
    void setOutputDevice(const QString &name);
    bool outputDeviceMissing() const;
    bool autoStart() const { return m_autoStart; }
    void setAutoStart(bool autoStart) { m_autoStart = autoStart; }
    // True: each failure is also shown in a message box of the player's own.
    bool enableErrorDialogs() const { return m_enableErrorDialogs; }
    void setEnableErrorDialogs(bool enable) { m_enableErrorDialogs = enable; }

    // How long an address may take from opening to playing before it counts as failed:
    // kDefaultOpenTimeLimitMs, or TUNELARK_OPEN_TIMEOUT_MS from the environment when that holds a number of
    // milliseconds.
    int openTimeLimit() const;
    void setOpenTimeLimit(int milliseconds);
    // Network cache for the next addresses opened, in milliseconds (1000 by default).
    int networkCaching() const { return m_networkCachingMs; }
    void setNetworkCaching(int milliseconds) { m_networkCachingMs = milliseconds; }

    // The picture: where it is drawn, its size, its scale (0 fits it to the window, 1 shows it at its
    // own size). `window` gives the native window to draw into, asked for when the player first opens
    // something, since making one costs round trips to the window system; none (or 0): no picture is
    // shown. `owner` says whose window it is.
    void setVideoWindow(const QObject *owner, std::function<WId()> window);
    const QObject *videoWindowOwner() const { return m_videoWindowOwner; }
    QSize videoSize() const;
    void setVideoScale(float scale);
    // Playing time of the current item in milliseconds; 0 when nothing plays.
    qint64 time() const;
    // The sound's codec and rate while playing; what is not known yet is empty.
    AudioFormat audioFormat() const;

    // Time shift of a live stream the engine reads. Whether it can be shifted now (paused too): only
    // while its buffer is on disk; how far behind the station what is heard is, in milliseconds; how
    // far into the play it is, in milliseconds of the stream since its first byte; hear from
    // `milliseconds` behind the station (as far back as the buffer reaches, no nearer than the
    // second live is heard from; while paused, the pause holds there instead); hear the station as it
    // sends again, paused or not.
    bool canTimeShift() const;
    qint64 timeShiftBehindMs() const;
    qint64 timeShiftPositionMs() const;
    void seekBehindLive(qint64 milliseconds);
    void goLive();
    // How many minutes the time-shift buffer keeps, from the next station on (kDefaultTimeShiftMinutes
    // unless set; from 1 to kMaxTimeShiftMinutes).
    static constexpr int kDefaultTimeShiftMinutes = stream::StreamEngine::kDefaultTimeShiftMinutes;
    static constexpr int kMaxTimeShiftMinutes = stream::StreamEngine::kMaxTimeShiftMinutes;
    int timeShiftMinutes() const { return m_timeShiftMinutes; }
    void setTimeShiftMinutes(int minutes);
    // The time-shift buffer's file; empty when there is none or it is kept in memory.
    QString timeShiftFile() const;
    // The station's stream while the stream engine reads it, for recording it without a connection of
    // its own; nothing while libVLC reads what plays, or nothing plays.
    std::optional<stream::StationStream> stationStream() const;

signals:
    // The play state changed, or a request failed (then playState is Ready and Error().errorCount()
    // has grown by one).
    void StatusChange();
    // NowPlaying() changed.
    void NowPlayingChange();
    // volume() changed.
    void VolumeChange();
    // A picture came or went; videoSize() may have changed.
    void VideoChange();
    // The time-shift buffer cannot be kept on disk: the station plays on live, without time shift
    // (heard from behind, it jumps to live; paused, Play goes on live). `reason` is for the listener.
    void TimeShiftError(const QString &reason);
    // The stream engine began a stream (a station, or the same one again after it went away):
    // stationStream() has it.
    void StationStreamBegan();

private:
    void open();
    void stopPlayer();
    void setPlayState(PlayState state);
    void setNowPlaying(const QString &title);
    void onFailed(const QString &reason);
    // The libVLC player, made on first use with what was set before.
    VlcPlayer &engine();
    // The stream engine, made on first use.
    stream::StreamEngine &streamEngine();
    // Opens `address` through the stream engine when it reads it, else with libVLC.
    void openAddress(const QString &address);
    void openInStreamEngine(const QString &address);
    void playFromBuffer(qint64 position);
    qint64 heardPosition() const;
    // Where live is heard from in the buffer that plays.
    qint64 livePosition() const;
    void timeShiftLost(const QString &reason);
    qint64 byteRate() const;
    void showHeardTitle();
    void settleFeedClock();

    Controls m_controls{*this};
    ErrorQueue m_errors;
    Settings m_settings;
    VlcPlayer *m_player = nullptr;
    stream::StreamEngine *m_stream = nullptr;
    int m_timeShiftMinutes = kDefaultTimeShiftMinutes;
    std::shared_ptr<BufferFeed> m_feed; // what libVLC plays, when it plays from the engine's buffer
    QTimer *m_heardClock;
    qint64 m_heldPosition = 0;          // where a pause stopped
    // libVLC's playing time when the feed's first byte was heard: 0 for sound without time stamps
    // (MP3, AAC), which counts from where the feed began; the stream's own time for Ogg. -1 until
    // the first time is seen after the feed plays.
    qint64 m_feedTimeZero = -1;
    QElapsedTimer m_feedPlaying;
    qint64 m_measuredByteRate = 0;      // the rate libVLC measured for the stream, once it has
    QString m_streamAddress;            // what the stream engine was asked for last
    int m_playlistHops = 0;             // playlists followed into the engine for this request
    QString m_url;
    QString m_nowPlaying;
    PlayState m_playState = Ready;
    qint64 m_endedLengthMs = 0;
    std::function<WId()> m_videoWindow;
    const QObject *m_videoWindowOwner = nullptr;
    float m_videoScale = 0;
    Equalizer m_equalizer;
    bool m_levelling = false;
    QString m_device;
    int m_openTimeLimitMs = kDefaultOpenTimeLimitMs;
    int m_volume = 100;
    int m_networkCachingMs = 1000;
    bool m_autoStart = true;
    bool m_enableErrorDialogs = false;
};

} // namespace platform::media
