// The habits of a daily radio: the station played last is selected at the next start, and, when the
// listener asks for it in the View menu, played at start; the player can start in the tray. Kept in
// the section "Start": Station (the address played last), Play and Tray ("1" on).

#include "common/error-handling.h"
#include "common/settings-store.h"
#include "platform/ui/error-box.h"
#include "player/window/FrmFM.h"

#include <QMenu>

using common::kApplication;

namespace {

const QString kSection = QStringLiteral("Start");
const QString kStation = QStringLiteral("Station");
const QString kPlay = QStringLiteral("Play");
const QString kTray = QStringLiteral("Tray");

// Off when the settings cannot be read.
bool IsOn(const QString &key) {
    bool on = false;
    common::SkipOnError([&] { on = common::GetSetting(kApplication, kSection, key) == QLatin1String("1"); });
    return on;
}

} // namespace

void FrmFM::CreateHabits() {
    mnuView->addSeparator();
    mnuPlayAtStart = mnuView->addAction(QStringLiteral("Play Last Station at Start"));
    mnuStartInTray = mnuView->addAction(QStringLiteral("Start in Tray"));
    for (const auto &[action, key] : {std::pair{mnuPlayAtStart, kPlay}, std::pair{mnuStartInTray, kTray}}) {
        action->setCheckable(true);
        action->setChecked(IsOn(key));
        connect(action, &QAction::triggered, this, [key = key](bool on) {
            ui::RunShowingErrors([&] {
                common::SaveSetting(kApplication, kSection, key, on ? QStringLiteral("1") : QStringLiteral("0"));
            });
        });
    }
}

int FrmFM::LastStationIndex() const {
    QString address;
    common::SkipOnError([&] { address = common::GetSetting(kApplication, kSection, kStation); });
    const int index = address.isEmpty() ? -1 : int(StationURLs.indexOf(address));
    return index >= 0 && index < LstStations->count() ? index : 0;
}

void FrmFM::RememberStation(const QString &address) {
    common::SkipOnError([&] { common::SaveSetting(kApplication, kSection, kStation, address); });
}

void FrmFM::ShowAtStart(bool minimised) {
    if (minimised || IsOn(kTray))
        GoToTray();
    else
        show();
}

void FrmFM::PlayAtStart() {
    if (IsOn(kPlay) && LstStations->currentRow() >= 0)
        PicPlay_Click();
}
