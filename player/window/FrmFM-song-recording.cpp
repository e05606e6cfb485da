// Recording the station itself, one file per song: the mode's choice on the settings panel, and Record
// and Stop Recording in that mode. The session runs the recording, which follows the station the
// listener hears; the help line shows the station, the song's file and its size while it records.

#include "common/error-handling.h"
#include "common/settings-store.h"
#include "platform/media/media-player-control.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "platform/ui/readable-colours.h"
#include "player/recording/recording-folder.h"
#include "player/session/songs-recording.h"
#include "player/window/FrmFM.h"
#include "player/window/element-colours.h"
#include "player/window/picture-box.h"
#include "player/window/twips.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString kModeKey = QStringLiteral("Mode");
const QString kSongsMode = QStringLiteral("Songs");
const QString kCardMode = QStringLiteral("Card");

} // namespace

void FrmFM::CreateRecordModeChoice(const QColor &back, const QColor &fore) {
    // The rate buttons share the panel: a group of their own keeps the two choices apart.
    auto *modes = new QButtonGroup(this);
    OptRecordCard = new QRadioButton(QStringLiteral("Sound card"), PicSettingsBox);
    OptRecordSongs = new QRadioButton(QStringLiteral("Song files"), PicSettingsBox);
    OptRecordCard->setToolTip(
        QStringLiteral("Record what is heard, with the equalizer and even loudness of the Sound window, "
                       "as an MP3 file"));
    OptRecordSongs->setToolTip(
        QStringLiteral("Record the station's own stream as it is sent, one file per song, without the equalizer "
                       "and even loudness"));
    twips::Place(OptRecordCard, 165, 2010, 1200, 195);
    twips::Place(OptRecordSongs, 1365, 2010, 1350, 195);
    for (QRadioButton *option : {OptRecordCard, OptRecordSongs}) {
        colours::Set(option, back, fore);
        ui::WearOptionRing(option);
        modes->addButton(option);
    }
    OptRecordCard->setChecked(true);
}

void FrmFM::RestoreRecordMode() {
    const QString mode =
        common::GetSetting(common::kApplication, QStringLiteral("Record"), kModeKey).trimmed();
    ChooseRecordMode(mode.compare(kSongsMode, Qt::CaseInsensitive) == 0);
}

void FrmFM::SaveRecordMode() {
    common::SaveSetting(common::kApplication, QStringLiteral("Record"), kModeKey,
                        m_choices.songs ? kSongsMode : kCardMode);
}

void FrmFM::StartSongRecording() {
    Tag = kRecordStarted;
    Session.StartRecording(
        std::make_unique<session::SongsRecording>(Session.Media(), WM->URL(), Session.CurrentStationName,
                                                  recording::RecordingFolderFor(m_programFolder)));
    if (!m_songProgress) {
        m_songProgress = new QTimer(this);
        m_songProgress->setInterval(500);
        connect(m_songProgress, &QTimer::timeout, this, [this] { ShowRecordingProgress(); });
    }
    m_songProgress->start();
    ShowRecordingProgress();
}

void FrmFM::TellSongsMade(const QString &error, const QStringList &madeIn) {
    // What this recording made, not what earlier recordings left in the same folders.
    QStringList lines;
    if (!error.isEmpty())
        lines << error;
    if (!madeIn.isEmpty()) {
        QStringList folders;
        for (const QString &folder : madeIn)
            folders << QDir::toNativeSeparators(folder);
        lines << (madeIn.size() == 1 ? QStringLiteral("The songs are saved in the folder:")
                                     : QStringLiteral("The songs are saved in the folders:"))
              << folders;
    } else if (error.isEmpty()) {
        lines << QStringLiteral("Nothing was recorded, so no file was made.");
    }
    ui::MessageBox(lines.join(QStringLiteral("\r\n")),
                   error.isEmpty() ? ui::Icon::Information : ui::Icon::Exclamation, ui::Buttons::OkOnly,
                   ui::kErrorTitle);
}
