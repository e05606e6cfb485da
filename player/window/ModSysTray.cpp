/*
 * Builds the tray tooltip from the main window's state and hands it, with the window icon, to the
 * window's tray object. TrayTip chooses the text by activity. SetTrayIcon works out the activity,
 * counting reconnecting as playing, and puts the sleep timer's remaining text in front.
 */
#include "player/window/ModSysTray.h"

#include "platform/media/media-player-control.h"
#include "platform/tray/tray-icon.h"
#include "player/window/FrmFM.h"

namespace ModSysTray {

QString TrayTip(Activity activity, const QString &stationName, const QString &title) {
    if (activity == Activity::Stopped)
        return QStringLiteral("Ravelto's Online Radio");
    const QString tip = (activity == Activity::Paused ? QStringLiteral("Ravelto's Online Radio is Paused : ")
                                                      : QStringLiteral("Ravelto's Online Radio is Playing : ")) +
                        stationName;
    // For example, Playing with "Jazz FM" and "Song" gives "...is Playing : Jazz FM — Song"; an
    // empty title leaves the dash off.
    return title.isEmpty() ? tip : tip + QStringLiteral(" — ") + title;
}

void SetTrayIcon(FrmFM &window, TrayAction action) {
    // Paused is tested first, so a paused session reads as Paused whatever IsPlaying says; while
    // reconnecting, the title is the fixed kReconnecting text.
    const QString tip = TrayTip(window.Session.Paused()                              ? Activity::Paused
                                : window.IsPlaying() || window.Reconnecting() ? Activity::Playing
                                                                              : Activity::Stopped,
                                window.Session.CurrentStationName,
                                window.Reconnecting() ? FrmFM::kReconnecting : window.WM->NowPlaying());
    // The time left comes first, where the field's limit never cuts it off.
    const QString sleep = window.Session.Sleep().remainingText();
    // When the sleep text is non-empty, it is joined to the tooltip with " · ".
    window.Tray->Set(platform::tray::TrayIcon::Action(action), window.windowIcon(),
                     sleep.isEmpty() ? tip : sleep + QStringLiteral(" · ") + tip);
}

} // namespace ModSysTray
