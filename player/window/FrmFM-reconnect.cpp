// Staying on air, as the window shows it: while the session tries a dropped station again, the
// display area, the help line and the tooltip say "Reconnecting…"; when it gives up, one message.

#include "common/error-handling.h"
#include "platform/media/media-player-control.h"
#include "player/window/FrmFM.h"
#include "player/window/ModSysTray.h"
#include "player/window/picture-box.h"

#include <QTimer>

void FrmFM::FollowSession() {
    connect(&Session, &session::ListeningSession::ReconnectingChange, this,
            [this] { Session_ReconnectingChange(); });
    connect(&Session, &session::ListeningSession::StationUnavailable, this,
            [this] { ShowStationUnavailable(); });
}

void FrmFM::Session_ReconnectingChange() {
    const bool reconnecting = Reconnecting();
    // Said in the display area (its state) whatever the strip below shows: the news ticker runs on
    // (it stops only when the news is switched off or a recording starts), and a recording keeps the
    // help line.
    if (Tag != kRecordStarted && !TmrNewsSlide->isActive()) {
        if (reconnecting)
            LblMessage->setText(kReconnecting);
        else
            ShowCreditCaption();
    }
    common::SkipOnError([this] { ModSysTray::SetTrayIcon(*this, ModSysTray::Modify); });
}
