#include "platform/media/media-player-control.h"

#include "platform/media/video-surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace platform::media {

namespace {

constexpr int kElapsedTickMs = 500;

struct UiModeName {
    ControlBar::Mode mode;
    const char *name;
};
constexpr UiModeName kUiModes[] = {
    {ControlBar::Mode::Mini, "mini"}, {ControlBar::Mode::Full, "full"}, {ControlBar::Mode::None, "none"}};

} // namespace

MediaPlayerControl::MediaPlayerControl(QWidget *parent)
    : QWidget(parent), m_video(new VideoSurface(this)), m_bar(new ControlBar(this)) {
    attach(*new MediaPlayer(this));
}

MediaPlayerControl::MediaPlayerControl(MediaPlayer &player, QWidget *parent)
    : QWidget(parent), m_video(new VideoSurface(this)), m_bar(new ControlBar(this)) {
    attach(player);
}

MediaPlayerControl::~MediaPlayerControl() {
    // A player that outlives the control must not draw into its window once that is gone, unless
    // another control has taken the player over already.
    if (m_media->parent() != this && m_media->videoWindowOwner() == this)
        m_media->setVideoWindow(nullptr, {});
}

void MediaPlayerControl::attach(MediaPlayer &player) {
    m_media = &player;
    m_media->setVideoWindow(this, [this] { return m_video->videoWindow(); });
    m_bar->setMode(m_uiMode);
    m_bar->setVolume(m_media->volume());
    m_elapsedClock.setInterval(kElapsedTickMs);

    connect(m_media, &MediaPlayer::StatusChange, this, [this] {
        m_bar->setElapsed(0);
        updateElapsedClock();
        emit StatusChange();
    });
    connect(m_media, &MediaPlayer::NowPlayingChange, this, &MediaPlayerControl::NowPlayingChange);
    connect(m_media, &MediaPlayer::VolumeChange, this, [this] {
        m_bar->setVolume(m_media->volume());
        emit VolumeChange();
    });
    connect(m_media, &MediaPlayer::VideoChange, this, [this] {
        showVideoSurface();
        updateVideoScale();
        m_video->update();
    });
    showVideoSurface();
    connect(m_bar, &ControlBar::volumeMoved, m_media, &MediaPlayer::setVolume);
    connect(m_bar, &ControlBar::playClicked, this, [this] { m_media->controls().play(); });
    connect(m_bar, &ControlBar::stopClicked, this, [this] { m_media->controls().stop(); });
    connect(&m_elapsedClock, &QTimer::timeout, this, [this] { m_bar->setElapsed(m_media->time()); });
}

void MediaPlayerControl::updateElapsedClock() {
    // Only the full bar shows the time.
    if (m_media->playState() == MediaPlayer::Playing && m_uiMode == ControlBar::Mode::Full)
        m_elapsedClock.start();
    else
        m_elapsedClock.stop();
}

QString MediaPlayerControl::uiMode() const {
    for (const UiModeName &entry : kUiModes)
        if (entry.mode == m_uiMode)
            return QString::fromLatin1(entry.name);
    return {};
}

void MediaPlayerControl::setUiMode(const QString &mode) {
    for (const UiModeName &entry : kUiModes) {
        if (mode.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            m_uiMode = entry.mode;
            m_bar->setMode(m_uiMode);
            layOut();
            updateElapsedClock();
            return;
        }
    }
}

void MediaPlayerControl::setStretchToFit(bool stretch) {
    m_stretchToFit = stretch;
    updateVideoScale();
}

// Black where there is no picture, as the surface is; the bar keeps its own colours.
void MediaPlayerControl::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Qt::black); }

void MediaPlayerControl::resizeEvent(QResizeEvent *) {
    layOut();
    updateVideoScale();
}

void MediaPlayerControl::mousePressEvent(QMouseEvent *event) {
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton:
        button = 1;
        break;
    case Qt::RightButton:
        button = 2;
        break;
    case Qt::MiddleButton:
        button = 4;
        break;
    default:
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                      (modifiers & Qt::AltModifier ? 4 : 0);
    const QPoint at = event->position().toPoint();
    emit MouseDown(button, shift, at.x(), at.y());
}

void MediaPlayerControl::layOut() {
    // The bar sits on the bottom edge, so a holder that shows only the top of the control hides it.
    const int barHeight = std::min(height(), ControlBar::heightFor(m_uiMode));
    m_video->setGeometry(0, 0, width(), height() - barHeight);
    m_bar->setGeometry(0, height() - barHeight, width(), barHeight);
}

void MediaPlayerControl::showVideoSurface() {
    // Unmapped while there is no picture: its native window would cover whatever a window above the
    // control shows in its place.
    m_video->setVisible(!m_media->videoSize().isEmpty());
}

void MediaPlayerControl::updateVideoScale() {
    const QSize video = m_media->videoSize();
    const bool fits =
        !video.isEmpty() && video.width() <= m_video->width() && video.height() <= m_video->height();
    m_media->setVideoScale(!m_stretchToFit && fits ? 1.0f : 0.0f);
}

} // namespace platform::media
