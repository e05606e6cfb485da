// The Sound window from the View menu: output, equalizer and even loudness of the session's player.

#include "player/sound/sound-dialog.h"
#include "player/window/FrmFM.h"

#include <QMenu>

void FrmFM::CreateSound() {
    mnuSound = mnuView->addAction(QStringLiteral("Sound…"));
    connect(mnuSound, &QAction::triggered, this, [this] { mnuSound_Click(); });
}

void FrmFM::mnuSound_Click() {
    if (SoundWindow == nullptr)
        SoundWindow = new sound::SoundDialog(Session.Media(), this);
    else
        SoundWindow->refresh();
    SoundWindow->show();
    SoundWindow->raise();
    SoundWindow->activateWindow();
}
