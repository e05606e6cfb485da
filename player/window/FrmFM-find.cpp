// Find and play from the player: View, "Find Stations…" opens the directory's search in the skin's
// colours. Play plays the chosen station at once without adding it (the display area says it is not in
// the list); Add merges the chosen stations into the listener's list (their own copy when the program
// folder cannot be changed), which the window shows at once, without a settings reload.

#include "common/station-file.h"
#include "common/station-merge.h"
#include "common/user-data.h"
#include "directory/find-dialog.h"
#include "player/window/FrmFM.h"
#include "player/window/element-colours.h"

#include <QMenu>

void FrmFM::CreateFind() {
    mnuFind = mnuView->addAction(QStringLiteral("Find Stations…"));
    connect(mnuFind, &QAction::triggered, this, [this] { mnuFind_Click(); });
}

void FrmFM::mnuFind_Click() {
    if (FindWindow == nullptr) {
        FindWindow = new directory::FindDialog(
            this, [this](const common::StationList &found) { return AddFoundStations(found); },
            [this](const common::Station &station) { PlayUnlisted(station); });
        const QPalette skin = LstStations->palette();
        colours::Set(FindWindow, skin.color(QPalette::Base), skin.color(QPalette::Text));
    }
    FindWindow->show();
    FindWindow->raise();
    FindWindow->activateWindow();
}

int FrmFM::AddFoundStations(const common::StationList &found) {
    common::StationList current;
    for (int row = 0; row < LstStations->count(); ++row)
        current.append({LstStations->item(row)->text(), StationURLs.value(row)});
    const common::MergeResult result = common::MergeStations(current, found);
    if (result.added == 0)
        return 0;
    common::WriteStationFile(common::StationListPathForChange(m_programFolder), result.merged);
    const int selected = LstStations->currentRow();
    LoadStations();
    SetListIndex(std::min(selected, LstStations->count() - 1));
    ShowDisplayArea();
    return result.added;
}
