/*
 * A child widget laid over its holder that follows the holder's size through an event filter and
 * stays hidden until shown. It paints the picture scaled into the band between the title line and
 * two text lines at the bottom, then the station in bold with the state below it. The setters
 * repaint only the rectangle they change. Mouse presses are re-emitted as numbered button codes.
 */
#include "player/window/display-area.h"

#include "player/now-playing/now-playing-line.h"
#include "player/window/element-colours.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

DisplayArea::DisplayArea(QWidget *holder, QWidget *control)
    : QWidget(holder), m_control(control), m_title(new now_playing::NowPlayingLine(this)) {
    setAutoFillBackground(true);
    setGeometry(holder->rect());
    holder->installEventFilter(this);
    hide();
}

void DisplayArea::setVisible(bool visible) {
    // Its native window, made at its first showing rather than with the main window, after the
    // control's: a window made later lies above.
    if (visible && !testAttribute(Qt::WA_NativeWindow)) {
        // winId() makes the control's native window exist first, so this widget's native window,
        // made next, lies above it.
        m_control->winId();
        setAttribute(Qt::WA_NativeWindow);
    }
    QWidget::setVisible(visible);
}

void DisplayArea::setColours(const QColor &back, const QColor &fore) {
    colours::Set(this, back, fore);
    colours::Set(m_title, back, fore);
}

void DisplayArea::setPicture(const QPixmap &picture) {
    m_picture = picture;
    update();
}

void DisplayArea::setStation(const QString &name) {
    // Unchanged text skips the repaint.
    if (name == m_station)
        return;
    m_station = name;
    update(stationRect());
}

void DisplayArea::setState(const QString &state) {
    if (state == m_state)
        return;
    m_state = state;
    update(stateRect());
}

// Each line is the font height plus 4 px; for example, a font height of 16 gives 20 px lines, with
// the station line at height − 40 and the state line at height − 20.
int DisplayArea::lineHeight() const { return fontMetrics().height() + 4; }

QRect DisplayArea::stationRect() const {
    return {0, height() - 2 * lineHeight(), width(), lineHeight()};
}

QRect DisplayArea::stateRect() const { return {0, height() - lineHeight(), width(), lineHeight()}; }

bool DisplayArea::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Always false, so the holder's events go on as usual.
    return false;
}

void DisplayArea::mousePressEvent(QMouseEvent *event) {
    switch (event->button()) {
    case Qt::LeftButton:
        emit MouseDown(1);
        break;
    case Qt::RightButton:
        emit MouseDown(2);
        break;
    case Qt::MiddleButton:
        emit MouseDown(4);
        break;
    default:
        break;
    }
}

// The title line spans the top line and is resized with the area.
void DisplayArea::resizeEvent(QResizeEvent *) { m_title->setGeometry(0, 0, width(), lineHeight()); }

void DisplayArea::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The band runs from below the title line down to the station line; std::max keeps its height
    // at zero when the area is shorter than three lines.
    const QRect band(0, lineHeight(), width(), std::max(0, stationRect().top() - lineHeight()));
    if (!m_picture.isNull() && !band.isEmpty()) {
        // The picture is scaled 4 px smaller than the band, leaving 2 px on each side, with its
        // aspect ratio kept, and is then centred in the band.
        const QPixmap scaled = m_picture.scaled(band.size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation);
        painter.drawPixmap(band.center() - scaled.rect().center(), scaled);
    }
    painter.setPen(palette().color(foregroundRole()));
    const auto line = [&](const QRect &rect, const QString &text) {
        // Each line is inset 3 px on each side, and its text is elided to fit the remaining width.
        painter.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width() - 6));
    };
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    line(stationRect(), m_station);
    painter.setFont(font());
    line(stateRect(), m_state);
}
