/*
 * Builds the enlarged video window: a dialog whose media player control always fills it. The
 * control starts with the full interface, half volume and automatic play, with no stretching,
 * context menu or error dialogs. The static ViewMode decides whether every activation maximises
 * the window.
 */
#include "player/window/FrmBig.h"

#include "common/units.h"
#include "platform/media/media-player-control.h"

#include <QEvent>

QString FrmBig::ViewMode;

FrmBig::FrmBig(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ravelto's Online Radio"));
    // The dialog deletes itself on close, so a pointer kept to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(common::TwipsToPixels(5700), common::TwipsToPixels(5040));
    WM = new platform::media::MediaPlayerControl(this);
    WM->setUiMode(QStringLiteral("full"));
    WM->setVolume(50);
    WM->setAutoStart(true);
    WM->setStretchToFit(false);
    WM->setEnableContextMenu(false);
    WM->setEnableErrorDialogs(false);
}

void FrmBig::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    // Checked at every activation, so in "FULL" mode a window restored by the listener is
    // maximised again the next time it is activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && ViewMode == QLatin1String("FULL"))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void FrmBig::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Keeps WM covering the whole window after every resize.
    WM->setGeometry(rect());
}
