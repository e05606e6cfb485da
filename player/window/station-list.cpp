#include "player/window/station-list.h"

#include <QShowEvent>

StationList::StationList(QWidget *parent) : QListWidget(parent) {}

bool StationList::event(QEvent *event) {
    if (event->type() != QEvent::Show || m_shown)
        return QListWidget::event(event);
    m_shown = true;
    // What the list view does as it shows (the rows' layout, the scroll to the current row) it does
    // from the event loop: the window that shows it is on the screen by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QShowEvent shown;
            QListWidget::event(&shown);
        },
        Qt::QueuedConnection);
    return QWidget::event(event);
}
