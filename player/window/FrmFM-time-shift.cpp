// Time shift from the window (its keys are with the others): the tray menu's items while the station
// can be time-shifted, the View menu's at all times with the buffer's length, the time behind live as
// the display area writes it, and the one message when the buffer cannot be kept on disk.

#include "common/error-handling.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/window/FrmFM.h"

#include <QActionGroup>
#include <QMenu>
#include <QTime>

using session::ListeningSession;

void FrmFM::CreateTimeShift() {
    mnuTimeShiftSep = new QAction(this);
    mnuTimeShiftSep->setSeparator(true);
    mnuTimeShiftPause = new QAction(QStringLiteral("Pause"), this);
    mnuBack30 = new QAction(QStringLiteral("Back 30 s"), this);
    mnuForward30 = new QAction(QStringLiteral("Forward 30 s"), this);
    mnuLive = new QAction(QStringLiteral("Live"), this);
    connect(mnuTimeShiftPause, &QAction::triggered, this, [this] { Session.PauseOrGoOn(); });
    connect(mnuBack30, &QAction::triggered, this, [this] { Session.ShiftBy(-kTimeShiftStepMs); });
    connect(mnuForward30, &QAction::triggered, this, [this] { Session.ShiftBy(kTimeShiftStepMs); });
    connect(mnuLive, &QAction::triggered, this, [this] { Session.GoLive(); });
    connect(&Session, &ListeningSession::StatusChange, this, [this] { ShowTimeShiftItems(); });
    connect(&Session, &ListeningSession::TimeShiftChange, this, [this] { ShowTimeShiftItems(); });
    connect(&Session, &ListeningSession::TimeShiftUnavailable, this, [](const QString &reason) {
        common::SkipOnError(
            [&] { ui::MessageBox(reason, ui::Icon::Exclamation, ui::Buttons::OkOnly, ui::kErrorTitle); });
    });
    CreateTimeShiftMenu();
    ShowTimeShiftItems();
}

void FrmFM::CreateTimeShiftMenu() {
    // Beside the other controls of what is heard, under Volume Control.
    mnuTimeShift = new QMenu(QStringLiteral("Time Shift"), mnuView);
    const QList<QAction *> viewItems = mnuView->actions();
    mnuView->insertMenu(viewItems.value(viewItems.indexOf(mnuVolumeCtrl->menuAction()) + 1), mnuTimeShift);
    mnuTimeShift->addActions({mnuTimeShiftPause, mnuBack30, mnuForward30, mnuLive});
    mnuTimeShift->addSeparator();
    auto *lengths = new QActionGroup(this);
    for (const auto &[minutes, caption] : {std::pair{30, "Keep 30 Minutes"}, std::pair{60, "Keep 1 Hour"},
                                           std::pair{120, "Keep 2 Hours"}, std::pair{240, "Keep 4 Hours"}}) {
        QAction *length = mnuTimeShift->addAction(QString::fromLatin1(caption));
        length->setCheckable(true);
        length->setChecked(Session.TimeShiftMinutes() == minutes);
        lengths->addAction(length);
        connect(length, &QAction::triggered, this,
                [this, minutes = minutes] { ui::RunShowingErrors([&] { Session.SetTimeShiftMinutes(minutes); }); });
    }
}

void FrmFM::ShowTimeShiftItems() {
    // A pause whose buffer lost its disk goes on live: Play and Live are still there for it.
    const bool shown = Session.CanTimeShift() || Session.Paused();
    const QList<QAction *> items{mnuTimeShiftSep, mnuTimeShiftPause, mnuBack30, mnuForward30, mnuLive};
    if (shown && !RCPopup->actions().contains(mnuTimeShiftPause))
        RCPopup->insertActions(mnusep, items);
    else if (!shown)
        for (QAction *item : items)
            RCPopup->removeAction(item);
    mnuTimeShiftPause->setText(Session.Paused() ? QStringLiteral("Play") : QStringLiteral("Pause"));
    mnuTimeShiftPause->setEnabled(shown);
    mnuBack30->setEnabled(Session.CanTimeShift());
    mnuForward30->setEnabled(Session.CanTimeShift() && Session.BehindLive());
    mnuLive->setEnabled(Session.BehindLive());
}

QString FrmFM::BehindLiveText(qint64 milliseconds) {
    // The buffer holds hours at most.
    const QTime behind = QTime(0, 0).addMSecs(std::max<qint64>(0, milliseconds));
    return QChar(0x2212) +
           behind.toString(behind.hour() > 0 ? QStringLiteral("h:mm:ss") : QStringLiteral("m:ss"));
}
