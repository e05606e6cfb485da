// Now playing: the title the station sends, shown across the top of the display area and in the
// tray's tooltip; the session's song history, which the View menu shows; the choice of desktop
// notifications for titles heard while the window is out of sight.

#include "common/error-handling.h"
#include "common/settings-store.h"
#include "platform/media/media-player-control.h"
#include "platform/ui/error-box.h"
#include "player/now-playing/now-playing-line.h"
#include "player/now-playing/song-history-dialog.h"
#include "player/window/FrmFM.h"
#include "player/window/ModSysTray.h"
#include "player/window/display-area.h"

#include <QMenu>

using common::kApplication;
using platform::media::MediaPlayerControl;

namespace {

const QString kSection = QStringLiteral("NowPlaying");
const QString kNotify = QStringLiteral("Notify");

} // namespace

void FrmFM::CreateNowPlaying() {
    CreateDisplayArea();
    LblNowPlaying = Display->titleLine();
    mnuHistory = mnuView->addAction(QStringLiteral("Song History"));
    connect(mnuHistory, &QAction::triggered, this, [this] { mnuHistory_Click(); });
    mnuNotify = mnuView->addAction(QStringLiteral("Song Notifications"));
    mnuNotify->setCheckable(true);
    common::SkipOnError([this] {
        mnuNotify->setChecked(common::GetSetting(kApplication, kSection, kNotify) == QLatin1String("1"));
    });
    connect(mnuNotify, &QAction::triggered, this, [this] { mnuNotify_Click(); });
    CreateFind();
    CreateSchedules();
    CreateHabits();
    OfferTrayItemsWithoutTray();
    connect(WM, &MediaPlayerControl::NowPlayingChange, this, [this] { WM_NowPlayingChange(); });
    connect(&Session, &session::ListeningSession::HistoryChange, this, [this] {
        if (HistoryWindow != nullptr)
            HistoryWindow->refresh();
    });
}

void FrmFM::WM_NowPlayingChange() {
    LblNowPlaying->setText(WM->NowPlaying());
    common::SkipOnError([this] { ModSysTray::SetTrayIcon(*this, ModSysTray::Modify); });
}

void FrmFM::mnuHistory_Click() {
    if (HistoryWindow == nullptr)
        HistoryWindow = new now_playing::SongHistoryDialog(Session.History, this);
    HistoryWindow->refresh();
    HistoryWindow->show();
    HistoryWindow->raise();
    HistoryWindow->activateWindow();
}

void FrmFM::mnuNotify_Click() {
    ui::RunShowingErrors([this] {
        common::SaveSetting(kApplication, kSection, kNotify,
                            mnuNotify->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
}
