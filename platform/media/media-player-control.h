#pragma once
// The media player control: a MediaPlayer shown inside a window, with exactly the members the player
// and its video view use, named as they name them. The video is drawn inside the control, with an
// optional bar along its bottom edge; without a picture the surface is unmapped and the control is black.
//
// Threads: GUI thread only. libVLC's own threads never touch this object; their news arrives
// through the event loop, so StatusChange is always raised on the GUI thread.

#include "platform/media/control-bar.h"
#include "platform/media/media-player.h"

#include <QString>
#include <QTimer>
#include <QWidget>

namespace platform::media {

class VideoSurface;

class MediaPlayerControl : public QWidget {
    Q_OBJECT
public:
    using PlayState = MediaPlayer::PlayState;
    static constexpr PlayState Stopped = MediaPlayer::Stopped, Paused = MediaPlayer::Paused,
                               Playing = MediaPlayer::Playing, Buffering = MediaPlayer::Buffering,
                               Waiting = MediaPlayer::Waiting, MediaEnded = MediaPlayer::MediaEnded,
                               Transitioning = MediaPlayer::Transitioning, Ready = MediaPlayer::Ready;

    // A control with a player of its own (see MediaPlayer's constructor).
    explicit MediaPlayerControl(QWidget *parent = nullptr);
    // A control that shows `player`, which outlives it: the control's end takes only the picture away.
    MediaPlayerControl(MediaPlayer &player, QWidget *parent);
    ~MediaPlayerControl() override;

    // Whether the control can play here (libVLC starts).
    static bool engineAvailable() { return MediaPlayer::engineAvailable(); }

    // The player shown; its members below are the control's own.
    MediaPlayer &player() { return *m_media; }
    QString URL() const { return m_media->URL(); }
    void setURL(const QString &url) { m_media->setURL(url); }
    void close() { m_media->close(); }
    int playState() const { return m_media->playState(); }
    QString NowPlaying() const { return m_media->NowPlaying(); }
    MediaPlayer::Controls &controls() { return m_media->controls(); }
    MediaPlayer::ErrorQueue &Error() { return m_media->Error(); }
    MediaPlayer::Settings &settings() { return m_media->settings(); }
    int volume() const { return m_media->volume(); }
    void setVolume(int volume) { m_media->setVolume(volume); }
    bool autoStart() const { return m_media->autoStart(); }
    void setAutoStart(bool autoStart) { m_media->setAutoStart(autoStart); }
    bool enableErrorDialogs() const { return m_media->enableErrorDialogs(); }
    void setEnableErrorDialogs(bool enable) { m_media->setEnableErrorDialogs(enable); }
    int openTimeLimit() const { return m_media->openTimeLimit(); }
    void setOpenTimeLimit(int milliseconds) { m_media->setOpenTimeLimit(milliseconds); }
    int networkCaching() const { return m_media->networkCaching(); }
    void setNetworkCaching(int milliseconds) { m_media->setNetworkCaching(milliseconds); }

    // "mini", "full" or "none"; other texts are ignored.
    QString uiMode() const;
    void setUiMode(const QString &mode);
    // True: the video is scaled to fill the control (keeping its proportions). False: it is shown
    // at its own size, and scaled down only where it would not fit.
    bool stretchToFit() const { return m_stretchToFit; }
    void setStretchToFit(bool stretch);
    // The control has no menu of its own: a right-click is reported through MouseDown either way.
    bool enableContextMenu() const { return m_enableContextMenu; }
    void setEnableContextMenu(bool enable) { m_enableContextMenu = enable; }

signals:
    // The player's: the play state changed, or a request failed (then playState is Ready and
    // Error().errorCount() has grown by one).
    void StatusChange();
    // NowPlaying() changed.
    void NowPlayingChange();
    // volume() changed, by the volume bar or by setVolume.
    void VolumeChange();
    // A mouse button went down over the control: `button` 1 left, 2 right, 4 middle; `shift` adds 1
    // for Shift, 2 for Ctrl, 4 for Alt; x and y in pixels from the control's top-left corner.
    void MouseDown(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void attach(MediaPlayer &player);
    void updateElapsedClock();
    void layOut();
    void updateVideoScale();
    void showVideoSurface();

    MediaPlayer *m_media = nullptr;
    VideoSurface *m_video;
    ControlBar *m_bar;
    QTimer m_elapsedClock;
    ControlBar::Mode m_uiMode = ControlBar::Mode::Full;
    bool m_stretchToFit = false;
    bool m_enableContextMenu = true;
};

} // namespace platform::media
