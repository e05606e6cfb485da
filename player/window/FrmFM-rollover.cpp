// The picture buttons' rollover images and help texts, and the help line's credit caption with its
// link.

#include "platform/shell/shell.h"
#include "platform/ui/error-box.h"
#include "player/window/FrmFM.h"
#include "player/window/ModOthers-hover.h"
#include "player/window/custom-pointer.h"
#include "player/window/links.h"
#include "player/window/picture-box.h"

#include <QLabel>

namespace {

const QString kCreditTooltip = QStringLiteral("Click to visit my Personal Website");

} // namespace

// Every button in the table gets its help text as accessible description, mouse tracking and the
// custom pointer, and a mouse move over it hooks the hover with its help text and rollover twin.
void FrmFM::CreateRollover() {
    const struct {
        PictureBox *button;
        const char *help;
        // The rollover image shown in place of the button while the pointer is over it.
        PictureBox *twin;
    } buttons[] = {
        {PicPlay, "Click to Start Playing.", PicPlayRoll},
        {PicStop, "Click to Stop Playing.", PicStopRoll},
        {PicRecord, "Record it to a MP3 file.", PicRecordRoll},
        {PicRecordStop, "Click to Stop the Recording", PicRecordStopRoll},
        {PicSettings, "Click to Change the Settings.", PicSettingsRoll},
        {PicAdvanceRec, "Open Advance Sound Recorder.", PicAdvanceRecRoll},
        {PicAbout, "About the Developer.", PicAboutRoll},
        {PicUp, "Click && Hold to Scroll Up.", PicUpRoll},
        {PicDown, "Click && Hold to Scroll Down.", PicDownRoll},
        {PicMin, "Minimize the application.", PicMinRoll},
        {PicClose, "Close the application.", PicCloseRoll},
        {PicOK, "Click to Save && Close the Settings.", PicOKRoll},
        {PicCloseW, "Close", PicCloseWRoll},
    };
    for (const auto &[button, help, twin] : buttons) {
        // A doubled "&&" stands for one ampersand: "Click && Hold to Scroll Up." is described as
        // "Click & Hold to Scroll Up.", while the hover gets the doubled text.
        button->setAccessibleDescription(QString::fromLatin1(help).replace(QStringLiteral("&&"), QStringLiteral("&")));
        button->setMouseTracking(true);
        button->setCursor(player::CustomPointer());
        connect(button, &PictureBox::MouseMove, this,
                [button = button, twin = twin, text = QString::fromLatin1(help)] {
                    ui::RunShowingErrors([&] {
                        // The hover already hooked is let go first, so only this button's stays
                        // hooked.
                        ModOthers::UnhookHover();
                        ModOthers::HookHover(button, text, button, twin);
                    });
                });
    }
    ShowCreditCaption();
    connect(LblMessage, &PictureBox::Click, this, [this] { LblMessage_Click(); });
}

// Also restores the resting help line after a reconnect ends or a recording finishes.
void FrmFM::ShowCreditCaption() {
    LblMessage->setText(kCreditCaption);
    LblMessage->setCursor(player::CustomPointer());
    LblMessage->setToolTip(kCreditTooltip);
}

void FrmFM::LblMessage_Click() {
    ui::RunShowingErrors([this] {
        // The link opens only while the caption shows; a click during reconnecting or recording
        // progress does nothing.
        if (LblMessage->text() == kCreditCaption)
            platform::shell::OpenWithShell(QString::fromLatin1(player::links::kDeveloperPage));
    });
}
