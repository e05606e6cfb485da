/*
 * Draws the player control's bottom bar, whose volume slider exists from construction, while play,
 * stop and the elapsed-time label are built only the first time the bar is shown in full mode.
 * setMode records the mode and hides the bar for None. showParts runs from setMode and from
 * showEvent: it builds the full parts once, then shows or hides them to match the mode. setElapsed
 * keeps the latest time even before the label exists, so the label shows it once made.
 */
#include "platform/media/control-bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace platform::media {

namespace {

// The mini bar stays within the 2 pixels that the main window's holder shows less of the control at
// its short height, and wholly below the holder at its tall height (140 and 184 pixels in 138).
constexpr int kMiniHeight = 22;
constexpr int kFullHeight = 30;

// Builds an auto-raised tool button whose icon comes from the parent's style.
QToolButton *MediaButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &name) {
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

} // namespace

ControlBar::ControlBar(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this)), m_volume(new QSlider(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("controlBar"));
    setAutoFillBackground(true);
    m_volume->setObjectName(QStringLiteral("volumeSlider"));
    m_volume->setRange(0, 100);
    m_volume->setToolTip(tr("Volume"));

    m_layout->setContentsMargins(4, 0, 4, 0);
    m_layout->addWidget(m_volume, 1);

    connect(m_volume, &QSlider::valueChanged, this, &ControlBar::volumeMoved);
    // A child of a hidden window reports isVisible() false here, so showParts waits for showEvent.
    setMode(Mode::Mini);
}

void ControlBar::setMode(Mode mode) {
    m_mode = mode;
    setVisible(mode != Mode::None);
    if (isVisible())
        showParts();
}

void ControlBar::showEvent(QShowEvent *) { showParts(); }

void ControlBar::showParts() {
    const bool full = m_mode == Mode::Full;
    // The full parts are built once and kept: play and stop go before the slider, the label after
    // it.
    if (full && m_play == nullptr) {
        m_play = MediaButton(this, QStyle::SP_MediaPlay, QStringLiteral("playButton"));
        m_stop = MediaButton(this, QStyle::SP_MediaStop, QStringLiteral("stopButton"));
        m_elapsed = new QLabel(this);
        m_elapsed->setObjectName(QStringLiteral("elapsedTime"));
        m_layout->insertWidget(0, m_play);
        m_layout->insertWidget(1, m_stop);
        m_layout->addWidget(m_elapsed);
        connect(m_play, &QToolButton::clicked, this, &ControlBar::playClicked);
        connect(m_stop, &QToolButton::clicked, this, &ControlBar::stopClicked);
        // Shows a time that setElapsed stored before the label existed.
        setElapsed(m_elapsedMs);
    }
    // A bar never shown in full mode has no parts to hide.
    if (m_play == nullptr)
        return;
    for (QWidget *part :
         {static_cast<QWidget *>(m_play), static_cast<QWidget *>(m_stop), static_cast<QWidget *>(m_elapsed)})
        part->setVisible(full);
}

int ControlBar::heightFor(Mode mode) {
    switch (mode) {
    case Mode::Mini:
        return kMiniHeight;
    case Mode::Full:
        return kFullHeight;
    case Mode::None:
        break;
    }
    // None, or any value outside the switch, gives the bar no height.
    return 0;
}

void ControlBar::setVolume(int volume) {
    // Blocking signals keeps an owner's own change from coming back to it as volumeMoved.
    const QSignalBlocker quiet(m_volume);
    m_volume->setValue(volume);
}

void ControlBar::setElapsed(qint64 milliseconds) {
    m_elapsedMs = milliseconds;
    if (m_elapsed == nullptr)
        return;
    // For example, 3723000 ms gives 3723 s and "1:02:03", while 65000 ms gives "1:05".
    const qint64 seconds = milliseconds / 1000;
    const auto twoDigits = [](qint64 value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    m_elapsed->setText(seconds >= 3600
                           ? QStringLiteral("%1:%2:%3")
                                 .arg(seconds / 3600)
                                 .arg(twoDigits(seconds / 60 % 60), twoDigits(seconds % 60))
                           : QStringLiteral("%1:%2").arg(seconds / 60).arg(twoDigits(seconds % 60)));
}

} // namespace platform::media
