// Scheduled recordings from the View menu: the dialog over the schedule list, and the one message that
// the player records the schedules itself while no user manager runs their timers.

#include "platform/ui/message-box.h"
#include "player/clock/schedule-dialog.h"
#include "player/window/FrmFM.h"

#include <QListWidget>
#include <QMenu>

void FrmFM::CreateSchedules() {
    mnuSchedules = mnuView->addAction(QStringLiteral("Scheduled Recordings…"));
    connect(mnuSchedules, &QAction::triggered, this, [this] { mnuSchedules_Click(); });
    connect(&Session.Schedules, &schedules::ScheduleRunner::noUserManager, this, [](const QString &text) {
        ui::MessageBox(text, ui::Icon::Information, ui::Buttons::OkOnly,
                       QStringLiteral("Scheduled Recordings"));
    });
    Session.Schedules.start(m_programFolder + QStringLiteral("/tunelark-cli"));
}

void FrmFM::mnuSchedules_Click() {
    // Made afresh, so that it offers the stations the list holds now.
    if (SchedulesWindow != nullptr)
        SchedulesWindow->deleteLater();
    common::StationList stations;
    for (int row = 0; row < LstStations->count(); ++row)
        stations.append({LstStations->item(row)->text(), StationURLs.value(row)});
    SchedulesWindow = new schedules::ScheduleDialog(stations, Session.Schedules.toolPath(), this);
    connect(SchedulesWindow, &schedules::ScheduleDialog::saved, &Session.Schedules,
            &schedules::ScheduleRunner::listSaved);
    SchedulesWindow->show();
    SchedulesWindow->raise();
    SchedulesWindow->activateWindow();
}
