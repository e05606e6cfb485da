// The window from the keyboard and for screen readers: the list takes the arrows, Page, Home and End;
// Enter plays the selected station, Space pauses a station that can be time-shifted and goes on (and
// stops and plays again any other), Ctrl+Left and Ctrl+Right go 30 s back and forward in it and
// Ctrl+End to live, R records and stops recording, + and − change the volume, Ctrl+C copies
// "station — title", F1 shows About, Ctrl+Q ends the program as Close does. Tab goes through the
// list and the picture buttons, each named for screen readers and described by its help text.

#include "platform/media/media-player-control.h"
#include "player/window/FrmFM.h"
#include "player/window/display-area.h"
#include "player/window/picture-box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QShortcut>

namespace {

constexpr int kVolumeStep = 5;

} // namespace

void FrmFM::CreateKeyboard() {
    const struct {
        PictureBox *button;
        const char *name;
    } buttons[] = {
        {PicPlay, "Play"},         {PicStop, "Stop"},       {PicRecord, "Record"},
        {PicRecordStop, "Stop Recording"}, {PicSettings, "Settings"}, {PicAdvanceRec, "Advanced Recorder"},
        {PicAbout, "About"},       {PicMin, "Minimize"},    {PicClose, "Close"},
        {PicOK, "OK"},             {PicCloseW, "Close About"}, {PicUp, "Scroll Up"},
        {PicDown, "Scroll Down"},
    };
    QWidget *previous = LstStations;
    for (const auto &[button, name] : buttons) {
        button->setAccessibleName(QString::fromLatin1(name));
        // The list's own keys scroll it; its buttons are for the mouse.
        if (button == PicUp || button == PicDown)
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, button);
        previous = button;
    }
    LstStations->setAccessibleName(QStringLiteral("Stations"));
    LstStations->setAccessibleDescription(QStringLiteral("The stations: Enter plays the selected one."));
    Display->setAccessibleName(QStringLiteral("Now playing"));
    Display->setAccessibleDescription(QStringLiteral("The station, its song and what it is doing."));
    LblNews->setAccessibleName(QStringLiteral("News"));
    LblNews->setAccessibleDescription(QStringLiteral("The news headlines."));
    LblMessage->setAccessibleName(QStringLiteral("Help"));
    LblMessage->setAccessibleDescription(QStringLiteral("What the button under the pointer does."));
    LstStations->setFocus();

    const auto key = [this](const QKeySequence &keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        key(QKeySequence(enter), [this] {
            if (LstStations->currentRow() >= 0)
                PicPlay_Click();
        });
    key(QKeySequence(Qt::Key_Space), [this] {
        if (Session.CanTimeShift() || Session.Paused())
            Session.PauseOrGoOn();
        else
            Session.StationPlaying() ? PicStop_Click() : PicPlay_Click();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { Session.ShiftBy(-kTimeShiftStepMs); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { Session.ShiftBy(kTimeShiftStepMs); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { Session.GoLive(); });
    key(QKeySequence(Qt::Key_R), [this] { Tag == kRecordStarted ? PicRecordStop_Click() : PicRecord_Click(); });
    for (const Qt::Key louder : {Qt::Key_Plus, Qt::Key_Equal})
        key(QKeySequence(louder), [this] { WM->setVolume(WM->volume() + kVolumeStep); });
    key(QKeySequence(Qt::Key_Minus), [this] { WM->setVolume(WM->volume() - kVolumeStep); });
    key(QKeySequence::Copy, [this] { CopyWhatPlays(); });
    key(QKeySequence(Qt::Key_F1), [this] { PicAbout_Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { PicClose_Click(); });
}

void FrmFM::CopyWhatPlays() {
    if (!Session.StationPlaying())
        return;
    const QString title = WM->NowPlaying();
    QGuiApplication::clipboard()->setText(title.isEmpty() ? Session.CurrentStationName
                                                          : Session.CurrentStationName + QStringLiteral(" — ") + title);
}
