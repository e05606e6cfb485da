#pragma once
// The media player control's own bar along its bottom edge. "mini" is a slim volume bar; "full"
// holds play, stop, the volume slider and the elapsed time; "none" shows no bar. The full bar's own
// parts are made the first time it is shown: their icons come from the desktop's icon theme, a search
// that a window which never shows them (the main window's mini bar) need not make at start-up.

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QSlider;
class QToolButton;

namespace platform::media {

class ControlBar : public QWidget {
    Q_OBJECT
public:
    enum class Mode { None, Mini, Full };

    explicit ControlBar(QWidget *parent);

    // Shows the parts of `mode`; the owner gives the bar heightFor(mode) pixels.
    void setMode(Mode mode);
    static int heightFor(Mode mode);

    // Moves the slider to `volume` (0 to 100) without raising volumeMoved.
    void setVolume(int volume);
    // Shows `milliseconds` as the elapsed time ("m:ss", "h:mm:ss" from an hour on).
    void setElapsed(qint64 milliseconds);

protected:
    void showEvent(QShowEvent *event) override;

signals:
    // The listener moved the volume slider.
    void volumeMoved(int volume);
    void playClicked();
    void stopClicked();

private:
    // Makes the full bar's parts when it is shown in that mode, and shows the parts of the mode.
    void showParts();

    Mode m_mode = Mode::Mini;
    qint64 m_elapsedMs = 0;
    QHBoxLayout *m_layout;
    QSlider *m_volume;
    QToolButton *m_play = nullptr;
    QToolButton *m_stop = nullptr;
    QLabel *m_elapsed = nullptr;
};

} // namespace platform::media
