// Loading the station list: from Player.dll (the program folder's, or the user's copy beside it), or the
// built-in stations when it gives none.

#include "common/station-file.h"
#include "common/user-data.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/startup/default-stations.h"
#include "player/window/FrmFM.h"

// LoadStations leaves LstStations untouched when the file gives no list; LoadDefaultStations,
// which Form_Load calls next, fills the list only while it is empty.
void FrmFM::LoadStations() {
    ui::RunShowingErrors([this] {
        StationURLs.clear();
        const auto stations = common::ReadStationFile(common::StationListPath(m_programFolder));
        if (!stations)
            return;
        LstStations->clear();
        // Names and addresses are appended in the same order, so entry i of StationURLs stays with
        // row i of LstStations.
        for (const common::Station &station : *stations) {
            LstStations->addItem(station.name);
            StationURLs.append(station.address);
        }
    });
}

void FrmFM::LoadDefaultStations() {
    ui::RunShowingErrors([this] {
        // Any row at all, whether from Player.dll or an earlier load, leaves the list as it is.
        if (LstStations->count() > 0)
            return;
        ui::MessageBox(QStringLiteral("Player.dll file not found or is Corrupted.\r\n"
                                      "Default Radio Stations will be loaded."),
                       ui::Icon::Information, ui::Buttons::OkOnly, ui::kErrorTitle);
        // The addresses are written by index from 0 in the built-in order, so row i of the list
        // gets slot i.
        StationURLs = QStringList(player::kDefaultAddressSlots, QString());
        int index = 0;
        for (const player::DefaultStation &station : player::DefaultStations()) {
            StationURLs[index++] = QString::fromUtf8(station.address);
            LstStations->addItem(QString::fromUtf8(station.name));
        }
    });
}
