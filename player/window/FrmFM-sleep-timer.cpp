// The sleep timer's menu, its time left in the display area and the tooltip, and Stop at its end. The
// session keeps the timer and fades the volume; the window only offers and shows it.

#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/window/FrmFM.h"
#include "player/window/ModSysTray.h"

#include <QDateTime>
#include <QInputDialog>
#include <QMenu>

using radioclock::SleepTimer;

void FrmFM::CreateSleepTimer() {
    mnuSleep = new QMenu(QStringLiteral("Sleep Timer"), this);
    for (const int minutes : {15, 30, 45, 60, 90})
        connect(mnuSleep->addAction(QStringLiteral("%1 Minutes").arg(minutes)), &QAction::triggered, this,
                [this, minutes] { Session.Sleep().start(minutes); });
    mnuSleepAt = mnuSleep->addAction(QStringLiteral("At a Time…"));
    connect(mnuSleepAt, &QAction::triggered, this, [this] { mnuSleepAt_Click(); });
    mnuSleep->addSeparator();
    mnuSleepCancel = mnuSleep->addAction(QStringLiteral("Cancel Sleep Timer"));
    mnuSleepCancel->setEnabled(false);
    connect(mnuSleepCancel, &QAction::triggered, this, [this] { Session.Sleep().cancel(); });
    mnuView->addMenu(mnuSleep);
    RCPopup->insertMenu(mnusep, mnuSleep);

    connect(&Session.Sleep(), &SleepTimer::changed, this, [this] {
        mnuSleepCancel->setEnabled(Session.Sleep().running());
        ShowDisplayArea();
        ModSysTray::SetTrayIcon(*this, ModSysTray::Modify);
    });
    connect(&Session, &session::ListeningSession::SleepEnded, this, [this] { Session_SleepEnded(); });
}

void FrmFM::mnuSleepAt_Click() {
    ui::RunShowingErrors([this] {
        bool chosen = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Sleep Timer"),
                                                   QStringLiteral("Stop playing at (hh:mm):"), QLineEdit::Normal,
                                                   QTime::currentTime().addSecs(3600).toString(QStringLiteral("hh:mm")),
                                                   &chosen);
        if (!chosen)
            return;
        if (!Session.Sleep().startAt(QTime::fromString(text.trimmed(), QStringLiteral("H:mm")),
                                     Session.Pace.now()))
            ui::MessageBox(QStringLiteral("\"%1\" is no time of day. Type it as hours and minutes, such as 23:30.")
                               .arg(text.trimmed()),
                           ui::Icon::Exclamation, ui::Buttons::OkOnly, ui::kErrorTitle);
    });
}

void FrmFM::Session_SleepEnded() {
    // The listener is asleep: the recording is saved, but nothing asks them anything.
    m_quietRecordingEnd = Session.RunningRecording() != nullptr;
    PicStop_Click();
}
