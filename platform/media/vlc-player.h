#pragma once
// The libVLC engine under one media player control: opens an address, walks the playlists it turns
// out to be (ASX, M3U, PLS, also from an address without a playlist extension) item by item, and
// reports progress as signals. A playlist item the stream engine reads is handed back to the owner. Each address and each playlist item is checked before libVLC opens it
// (libVLC's own list player starts the next item before anyone hears of it, so the walk is done
// here; what libVLC opens by itself, such as a redirect, meets the access guard). An opening that
// has not reached "playing" within the open time limit is stopped and reported as a failure, since
// libVLC itself waits for ever on a server that accepts and never answers.
//
// Threads: libVLC works on its own threads; its events reach this object through VlcEventBridge on
// the GUI thread, where everything here runs.

#include "platform/media/audio-format.h"
#include "platform/media/equalizer.h"
#include "platform/media/output-device.h"

#include <QObject>
#include <QSize>
#include <QTimer>
#include <memory>
#include <qwindowdefs.h>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_media_list_t;

namespace platform::media {

class BufferFeed;
class VlcEventBridge;

class VlcPlayer : public QObject {
    Q_OBJECT
public:
    // Throws EngineUnavailable when libVLC cannot create a player. `openTimeLimitMs`: see
    // setOpenTimeLimit.
    VlcPlayer(std::shared_ptr<libvlc_instance_t> engine, int openTimeLimitMs, QObject *parent = nullptr);
    ~VlcPlayer() override;

    // Stops what plays and opens `address` (network stream or local file) with `networkCachingMs` of
    // network cache. A refused address fails at once (through the `failed` signal, later in the
    // event loop, like every other failure).
    void open(const QString &address, int networkCachingMs);
    // Stops what plays and plays what `feed` reads from its buffer, as `address` (for messages), with
    // `cachingMs` of cache. The feed is cancelled at the next stop.
    void openFeed(std::shared_ptr<BufferFeed> feed, const QString &address, int cachingMs);
    // Stops and forgets the current address, playlist position and stream title. Emits nothing, and
    // nothing of the stopped request is reported afterwards.
    void stop();
    // After streamEntry: goes on with the playlist's next item, as when an item ends. False when the
    // playlist has no item left (nothing is emitted then).
    bool playNextEntry();

    // Time limit for each item to go from "opening" to "playing".
    void setOpenTimeLimit(int milliseconds) { m_openLimit.setInterval(milliseconds); }
    int openTimeLimit() const { return m_openLimit.interval(); }

    // 0 to 100; kept across items and stops.
    void setVolume(int volume);
    // Applied at once while playing (libVLC keeps it for the items after).
    void setEqualizer(const Equalizer &equalizer);
    // Even loudness: libVLC's compressor after the equalizer, heard at once.
    void setLevelling(bool on);
    // The sound server's outputs, as libVLC lists them.
    QList<OutputDevice> outputDevices() const;
    // The output to play on by its name (empty: the server's default), from now on. One that is not
    // connected leaves the sound on the default output, and outputDeviceMissing() says so; it is tried
    // again at each stop.
    void setOutputDevice(const QString &name);
    bool outputDeviceMissing() const { return m_deviceMissing; }
    // The X11 window video is drawn into; with none (0, the default) video is not shown at all,
    // rather than in a window libVLC would open of its own.
    void setVideoWindow(WId window);
    // Video scale: 0 fits the video to the window, 1 shows it at its own size.
    void setVideoScale(float scale);
    // The current video's size in pixels; empty while no video plays.
    QSize videoSize() const;
    // Playing time of the current item in milliseconds; 0 when nothing plays.
    qint64 time() const;
    // The current item's sound, as far as it is known.
    AudioFormat audioFormat() const { return ReadAudioFormat(m_current); }

signals:
    // An address or the next playlist item is being opened.
    void transitioning();
    // The stream's sound or picture is known and its cache fills (once per item).
    void buffering();
    // Sound or picture plays (a playlist being read does not count).
    void playing();
    // The last item has ended after something played; `lengthMs` is how long that item was, 0 for a
    // live stream, which has no length.
    void ended(qint64 lengthMs);
    // The current request failed; `reason` is a sentence for the listener. Nothing plays afterwards.
    void failed(const QString &reason);
    // Video output came or went; videoSize() may have changed.
    void videoChanged();
    // The title the stream sends changed (see StreamTitleFromMeta); empty when it sends none now.
    void nowPlayingChanged(const QString &title);
    // A playlist names `address`, which the stream engine reads (http, https), as the next item: it is
    // not opened here, and nothing more is reported of the request; its walk waits for
    // playNextEntry() (the engine could not play it) or stop().
    void streamEntry(const QString &address);

private:
    // One level of the playlist walk: a playlist's items and the one playing or last played.
    struct Level {
        libvlc_media_list_t *items;
        int index;
    };

    void onEvent(int type);
    void onPlayingOrTrack();
    void onEndReached();
    // To the next item at the deepest level that has one left (the walk is empty when none has).
    void advanceWalk();
    // Opens the walk's current item, or hands it to the stream engine.
    void openWalkItem();
    void onMetaChanged();
    // Plays `media` (not consumed) as the next item after checking its address, unless `checked`.
    void playItem(libvlc_media_t *media, bool checked = false);
    void fail(const QString &reason);
    void releaseWalk();
    void prepareAudioOutput();
    // Sends the sound to the chosen output when it is connected.
    void applyOutputDevice();
    // The filter list for the equalizer and the levelling as set.
    void applyAudioFilters();
    bool hasTracks() const;

    std::shared_ptr<libvlc_instance_t> m_engine;
    libvlc_media_player_t *m_player = nullptr;
    VlcEventBridge *m_bridge = nullptr;
    QTimer m_openLimit;
    QString m_address;
    unsigned m_request = 0;
    int m_networkCachingMs = 1000;
    int m_volume = 100;
    bool m_equalizerOn = false;
    bool m_levelling = false;
    QString m_device;
    bool m_deviceMissing = false;
    WId m_window = 0;
    libvlc_media_t *m_current = nullptr;
    std::shared_ptr<BufferFeed> m_feed;
    std::vector<Level> m_walk;
    int m_itemsOpened = 0;
    bool m_reportedPlaying = false;
    bool m_reportedBuffering = false;
    bool m_playedInRequest = false;
    QString m_nowPlaying;
};

} // namespace platform::media
