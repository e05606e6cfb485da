// Recording: Record and Stop Recording in either mode, what a recording made told when it ends, the
// advanced recorder, and finishing a running recording before the window goes. The session runs the
// recording; the sound card's is made here, the songs' in FrmFM-song-recording.cpp.

#include "common/advanced-recorder.h"
#include "common/runtime-error.h"
#include "platform/media/media-player.h"
#include "platform/shell/shell.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/recording/ModRecorder.h"
#include "player/recording/card-recording.h"
#include "player/recording/record-settings.h"
#include "player/recording/recording-folder.h"
#include "player/recording/unfinished-mp3.h"
#include "player/session/listening-session.h"
#include "player/session/recording.h"
#include "player/window/FrmFM.h"
#include "player/window/ModOthers-hover.h"
#include "player/window/picture-box.h"

#include <QLabel>
#include <utility>

void FrmFM::CreateRecording() {
    connect(PicRecord, &PictureBox::Click, this, [this] { PicRecord_Click(); });
    connect(PicRecordStop, &PictureBox::Click, this, [this] { PicRecordStop_Click(); });
    connect(PicAdvanceRec, &PictureBox::Click, this, [this] { PicAdvanceRec_Click(); });
    connect(&Session, &session::ListeningSession::RecordingFinished, this,
            [this](const QString &error, const QStringList &madeIn) { RecordingEnded(error, madeIn); });
}

void FrmFM::ShowRecordingProgress() {
    if (const session::Recording *running = Session.RunningRecording()) {
        LblMessage->setText(running->progress());
        LblMessage->repaint();
    }
}

void FrmFM::PicRecord_Click() {
    ui::RunShowingErrors([this] {
        if (!Session.StationPlaying()) {
            ui::MessageBox(
                QStringLiteral("Please click on the Play button first to start playing the Radio\r\n"
                               "and then click the Record button."),
                ui::Icon::Information, ui::Buttons::OkOnly, ui::kErrorTitle);
            return;
        }
        NoHeadlines();
        PicRecordStop->show();
        PicRecord->hide();
        m_recordingSongs = m_choices.songs;
        if (m_recordingSongs) {
            StartSongRecording();
            return;
        }
        TakeRateChoice();
        Tag = kRecordStarted;
        // What is heard: the equalizer and the levelling are in it, on the output that plays.
        const platform::media::MediaPlayer &media = Session.Media();
        ModRecorder::HeardOutput = media.outputDeviceMissing() ? QString() : media.outputDevice();
        auto card = std::make_unique<recording::CardRecording>(
            m_programFolder, recording::RecordingFolderFor(m_programFolder), player::RecordSettingValue);
        connect(card.get(), &recording::CardRecording::progressChanged, this, [this] { ShowRecordingProgress(); });
        connect(card.get(), &recording::CardRecording::stoppedByItself, this, [this](const QString &reason) {
            if (!reason.isEmpty())
                ui::MessageBox(reason, ui::Icon::Information, ui::Buttons::OkOnly, ui::kErrorTitle);
            PicRecordStop_Click();
        });
        recording::CardRecording &running = *card;
        Session.StartRecording(std::move(card));
        running.record(); // returns once stopped; the recording may be gone by then
    });
    // The window outlives the card's wait loop: only now may a reload asked for meanwhile take it away.
    if (!m_recordingSongs && std::exchange(m_reloadAfterRecording, false))
        emit ReloadRequested();
}

void FrmFM::PicRecordStop_Click() {
    session::Recording *running = Session.RunningRecording();
    if (running == nullptr)
        return;
    ModOthers::UnhookHover();
    // The card's save and conversion take a while, shown in the help line: Record is back at once.
    if (!m_recordingSongs) {
        PicRecord->show();
        PicRecordStop->hide();
    }
    running->stop(); // its end comes to RecordingEnded
}

void FrmFM::ShowRestingHelpLine() {
    ShowCreditCaption();
    LblMessage->repaint();
    ShowHeadlines();
}

void FrmFM::RecordingEnded(const QString &error, const QStringList &madeIn) {
    if (m_songProgress)
        m_songProgress->stop();
    Tag.clear();
    PicRecord->show();
    PicRecordStop->hide();
    ShowRestingHelpLine();
    // A recording finished on the way out, or by the sleep timer, tells only what went wrong.
    if (m_endingOnRequest && error.isEmpty())
        return;
    const bool tell = !std::exchange(m_quietRecordingEnd, false) || !error.isEmpty();
    if (!m_recordingSongs) {
        if (tell)
            TellCardRecordingMade(error, madeIn);
        return;
    }
    if (tell)
        TellSongsMade(error, madeIn);
    if (std::exchange(m_reloadAfterRecording, false))
        emit ReloadRequested();
}

void FrmFM::TellCardRecordingMade(const QString &error, const QStringList &madeIn) {
    // An error with nothing kept was shown where it happened.
    if (!error.isEmpty()) {
        if (!madeIn.isEmpty())
            ui::MessageBox(error + madeIn.join(QStringLiteral("\r\n")), ui::Icon::Exclamation, ui::Buttons::OkOnly,
                           ui::kErrorTitle);
        return;
    }
    if (madeIn.isEmpty()) {
        ui::MessageBox(QStringLiteral("Nothing was recorded, so no file was made."), ui::Icon::Information,
                       ui::Buttons::OkOnly, ui::kErrorTitle);
        return;
    }
    const QString mp3 = madeIn.first();
    if (ui::MessageBox(QStringLiteral("MP3 File created successfully.\r\nDo you want to listen to the "
                                      "below file?\r\n") +
                           mp3,
                       ui::Icon::Information, ui::Buttons::YesNo, ui::kErrorTitle) == ui::Answer::Yes)
        platform::shell::OpenWithShell(mp3);
}

void FrmFM::FinishRecording() {
    if (Tag == kRecordStarted)
        PicRecordStop_Click();
}

// What the program was making when it ended is of no use (an unfinished MP3): each recording is kept whole
// as a WAVE file, whether it ended while recording or while its MP3 was being made, and said in one box.
void FrmFM::KeepInterruptedRecordings() {
    const QString folder = recording::RecordingFolderFor(m_programFolder);
    QStringList told;
    const auto tell = [&told](const QString &text, const QStringList &kept) {
        if (!kept.isEmpty())
            told << text + kept.join(QStringLiteral("\r\n"));
    };
    tell(QStringLiteral("Tunelark ended while saving a recording as MP3. The whole recording is kept as a "
                        "WAVE file:\r\n"),
         recording::KeepInterruptedConversions(folder));
    tell(QStringLiteral("Tunelark ended while recording. What was recorded until then is kept as a WAVE "
                        "file:\r\n"),
         recording::KeepCapturesIn(folder));
    if (!told.isEmpty())
        ui::MessageBox(told.join(QStringLiteral("\r\n\r\n")), ui::Icon::Information, ui::Buttons::OkOnly,
                       ui::kErrorTitle);
}

void FrmFM::PicAdvanceRec_Click() {
    ui::RunShowingErrors([this] {
        ModOthers::UnhookHover();
        if (!platform::shell::StartProgram(m_programFolder + QStringLiteral("/Encoder.dll"),
                                           {QString::fromLatin1(common::kAdvancedRecorderToken)}))
            throw common::RuntimeError::fromNumber(common::ErrFileNotFound, QStringLiteral("FrmFM"));
    });
}
