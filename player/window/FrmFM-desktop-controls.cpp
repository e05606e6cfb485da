// The desktop's requests, as the session passes them on: the media keys and sound menus (MPRIS) play
// and stop the station and move through the list; a stop request from outside ends the player.

#include "player/window/FrmFM.h"

#include <QAbstractItemModel>

using session::ListeningSession;

void FrmFM::CreateDesktopControls() {
    connect(&Session, &ListeningSession::PlayRequested, this, [this] { PlayFromDesktop(); });
    connect(&Session, &ListeningSession::StopRequested, this, [this] { PicStop_Click(); });
    connect(&Session, &ListeningSession::StepRequested, this, [this](int step) { PlayNeighbour(step); });
    connect(&Session, &ListeningSession::RaiseRequested, this, [this] { mnuShow_Click(); });
    connect(&Session, &ListeningSession::QuitRequested, this, [this] { mnuClose_Click(); });
    connect(&Session, &ListeningSession::EndRequested, this, [this] { EndOnRequest(); });
    CreateOpen();
    QAbstractItemModel *stations = LstStations->model();
    const auto tellStations = [this] { Session.setStationsToGo(LstStations->count() > 0); };
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(stations, signal, this, tellStations);
    connect(stations, &QAbstractItemModel::modelReset, this, tellStations);
}

void FrmFM::PlayFromDesktop() {
    if (LstStations->count() == 0)
        return;
    if (LstStations->currentRow() < 0)
        SetListIndex(0);
    PicPlay_Click();
}

void FrmFM::PlayNeighbour(int step) {
    const int count = LstStations->count();
    if (count == 0)
        return;
    SetListIndex(((std::max(LstStations->currentRow(), 0) + step) % count + count) % count);
    PicPlay_Click();
}
