#pragma once
// The display area while a station plays without a picture: in the skin's colours and font, the song
// title across the top (sliding when too long), the station's logo or the skin's picture, and below
// them the station's name and what it is doing ("Connecting…", "Reconnecting…", "MP3 · 128 kbit/s").
// A window of its own above the media control, which is a native window too: a plain widget beside
// it would be covered. Both are made when first needed, the control's first. A station with a
// picture hides it, and the video shows as before.

#include <QPixmap>
#include <QWidget>

namespace now_playing {
class NowPlayingLine;
}

class DisplayArea : public QWidget {
    Q_OBJECT
public:
    // Fills `holder` and follows its size, over `control`, the media control in the holder.
    DisplayArea(QWidget *holder, QWidget *control);
    void setVisible(bool visible) override;

    // The title line: its text is the song title.
    now_playing::NowPlayingLine *titleLine() const { return m_title; }
    void setColours(const QColor &back, const QColor &fore);
    // The station's logo, or the skin's picture when none is known.
    void setPicture(const QPixmap &picture);
    void setStation(const QString &name);
    void setState(const QString &state);
    QString station() const { return m_station; }
    QString state() const { return m_state; }
    // Where the name and the state are drawn, for the listener's eyes and the tests'.
    QRect stationRect() const;
    QRect stateRect() const;

signals:
    // A mouse button went down over the area: `button` 1 left, 2 right, 4 middle, as the media
    // control reports it.
    void MouseDown(int button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int lineHeight() const;

    QWidget *m_control;
    now_playing::NowPlayingLine *m_title;
    QPixmap m_picture;
    QString m_station;
    QString m_state;
};
