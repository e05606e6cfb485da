// The alarms in the window: their menu and keys, their station played when one wakes the listener,
// and what the display area says of them. The session keeps the alarms and sounds them.

#include "common/station-file.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/window/FrmFM.h"
#include "player/window/alarm-dialog.h"
#include "player/window/picture-box.h"

#include <QListWidget>
#include <QMenu>
#include <QShortcut>

using radioclock::AlarmClock;

void FrmFM::CreateAlarm() {
    Session.AlarmChime = m_programFolder + QStringLiteral("/Process.dll");
    mnuAlarm = new QMenu(QStringLiteral("Alarm"), this);
    mnuAlarms = mnuAlarm->addAction(QStringLiteral("Alarms…"));
    connect(mnuAlarms, &QAction::triggered, this, [this] { mnuAlarms_Click(); });
    mnuSnooze = mnuAlarm->addAction(QStringLiteral("Snooze 9 Minutes\tS"));
    mnuStopAlarm = mnuAlarm->addAction(QStringLiteral("Stop Alarm\tEsc"));
    m_snoozeKey = new QShortcut(QKeySequence(Qt::Key_S), this);
    m_stopAlarmKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(mnuSnooze, &QAction::triggered, &Session.Alarms(), &AlarmClock::snooze);
    connect(m_snoozeKey, &QShortcut::activated, &Session.Alarms(), &AlarmClock::snooze);
    connect(mnuStopAlarm, &QAction::triggered, &Session.Alarms(), &AlarmClock::stop);
    connect(m_stopAlarmKey, &QShortcut::activated, &Session.Alarms(), &AlarmClock::stop);
    // The listener's Stop silences an alarm too, rather than leaving it to chime when its station is gone.
    connect(PicStop, &PictureBox::Click, &Session.Alarms(), &AlarmClock::stop);
    mnuView->addMenu(mnuAlarm);
    RCPopup->insertMenu(mnusep, mnuAlarm);
    connect(&Session.Alarms(), &AlarmClock::changed, this, [this] { ShowAlarm(); });
    connect(&Session, &session::ListeningSession::AlarmStationRequested, this,
            [this](const QString &name, const QString &address) { PlayAlarmStation(name, address); });
    ShowAlarm();
}

void FrmFM::ShowAlarm() {
    const AlarmClock::Phase phase = Session.Alarms().phase();
    const bool sounding = phase == AlarmClock::Phase::Connecting || phase == AlarmClock::Phase::Sounding;
    for (QAction *item : {mnuSnooze, mnuStopAlarm})
        item->setEnabled(sounding || (item == mnuStopAlarm && phase == AlarmClock::Phase::Snoozed));
    m_snoozeKey->setEnabled(sounding);
    m_stopAlarmKey->setEnabled(phase != AlarmClock::Phase::Waiting);
    ShowDisplayArea();
}

QString FrmFM::AlarmHeading() const {
    const AlarmClock &alarms = Session.Alarms();
    switch (alarms.phase()) {
    case AlarmClock::Phase::Waiting:
        return {};
    case AlarmClock::Phase::Snoozed:
        return QStringLiteral("Snoozed until ") + alarms.ringAt().toString(QStringLiteral("HH:mm"));
    case AlarmClock::Phase::Connecting:
    case AlarmClock::Phase::Sounding:
        break;
    }
    return QStringLiteral("Alarm ") + alarms.active().time.toString(QStringLiteral("HH:mm")) +
           (alarms.chiming() ? QStringLiteral(" (chime): S snooze, Esc stop") : QStringLiteral(": S snooze, Esc stop"));
}

void FrmFM::PlayAlarmStation(const QString &name, const QString &address) {
    // The alarm fades in from silence: the name clip of a run's first Play would sound at full volume.
    Session.ClipPlayed = true;
    // The listener's own entry when the station is in the list, so it shows as any station played.
    const qsizetype listed = StationURLs.indexOf(address);
    if (listed >= 0) {
        SetListIndex(int(listed));
        PicPlay_Click();
        return;
    }
    PlayUnlisted(common::Station{name, address});
}

void FrmFM::mnuAlarms_Click() {
    ui::RunShowingErrors([this] {
        if (const QString error = Session.AlarmFileError(); !error.isEmpty())
            ui::MessageBox(error, ui::Icon::Exclamation, ui::Buttons::OkOnly, ui::kErrorTitle);
        QStringList names;
        for (int row = 0; row < LstStations->count(); ++row)
            names << LstStations->item(row)->text();
        AlarmDialog dialog(Session.Alarms().alarms(), names, StationURLs, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QString error = Session.SaveAlarms(dialog.alarms());
        if (error.isEmpty())
            error = dialog.applyAutostart();
        if (!error.isEmpty())
            ui::MessageBox(error, ui::Icon::Exclamation, ui::Buttons::OkOnly, ui::kErrorTitle);
    });
}
