/*
 * A QLabel that shows a pixmap at its own size and can hold a picture whose reading is put off
 * until the box is shown or its picture is asked for. Mouse presses, releases and moves become
 * MouseDown, MouseUp and MouseMove, and a release inside the box also emits Click. Space, Return
 * or Enter with no modifier act as a left click. A box with focus draws a 2 px rectangle in its
 * text colour.
 */
#include "player/window/picture-box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace {

bool ClicksAButton(const QKeyEvent &key) {
    return key.modifiers() == Qt::NoModifier &&
           (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QLabel(parent) {
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
}

void PictureBox::setPicture(const QPixmap &picture) {
    // Clearing m_read first stops a pending deferred read from later overwriting this picture.
    m_read = nullptr;
    m_picture = picture;
    setPixmap(picture);
    resize(picture.size());
}

void PictureBox::setPicture(player::DeferredPicture picture) {
    // The pixmap is cleared, then the box is resized to the deferred size so it keeps its place
    // until the read happens.
    setPicture(QPixmap());
    resize(picture.size);
    m_read = std::move(picture.read);
    if (isVisible())
        readDeferred();
}

const QPixmap &PictureBox::picture() {
    readDeferred();
    return m_picture;
}

void PictureBox::readDeferred() {
    // std::exchange empties m_read before the read runs, so the read happens once; its result goes
    // through the QPixmap overload, which resizes the box to the real image.
    if (m_read)
        setPicture(std::exchange(m_read, nullptr)());
}

void PictureBox::showEvent(QShowEvent *event) {
    readDeferred();
    QLabel::showEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
    // The press grabs the mouse implicitly, so the release arrives here even off the element.
    emit MouseDown(event->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event) {
    emit MouseUp(event->button());
    // Click is emitted only for a release inside the box, so pressing and then dragging off
    // cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

void PictureBox::mouseMoveEvent(QMouseEvent *) { emit MouseMove(); }

// The window's own keys (Space, Enter) go to a focused button first.
bool PictureBox::event(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride && ClicksAButton(*static_cast<QKeyEvent *>(event))) {
        // Accepting the override has Qt deliver the key here as a key press instead of using it
        // for a window shortcut.
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void PictureBox::keyPressEvent(QKeyEvent *event) {
    if (!ClicksAButton(*event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    // Emits the same signals in the same order as a mouse click.
    emit MouseDown(Qt::LeftButton);
    emit MouseUp(Qt::LeftButton);
    emit Click();
}

void PictureBox::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    // The rectangle is drawn 1 px inside the edge so the 2 px pen stays within the widget.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
