#pragma once
// A picture element: shows one image at the image's own size with no border, and reports mouse
// presses, releases and clicks with the button that caused them. One that takes the keyboard's focus
// (a focus policy other than NoFocus) shows it as a ring in its text colour, and Space or Enter
// clicks it.

#include <QLabel>
#include <QPixmap>
#include <functional>

#include "player/skins/builtin-skin.h"

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Shows the image and takes its size.
    void setPicture(const QPixmap &picture);
    // Takes the picture's size now and reads it the first time the element shows or its picture is
    // asked for: what never shows is never read.
    void setPicture(player::DeferredPicture picture);
    const QPixmap &picture();

signals:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);
    // The pointer moved over the element (with mouse tracking on, also with no button held).
    void MouseMove();
    void Click();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readDeferred();

    QPixmap m_picture;
    // Set while a deferred picture is still to be read.
    std::function<QPixmap()> m_read;
};
