/*
 * Builds the player's main window and runs its load sequence. The constructor creates the
 * elements, panels, menus, media control and the parts that follow the session in a fixed order,
 * then sets the icon. The destructor cuts every child's connections to the window. Form_Load then
 * stores the install folder, applies the skin and the window's shape, and ends the program when a
 * companion file is missing. It then loads the stations (the file, then the built-in ones), starts
 * the news, selects the last station and restores the recording mode and rate.
 */
#include "player/window/FrmFM.h"

#include "common/error-handling.h"
#include "common/settings-store.h"
#include "platform/media/media-player-control.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/recording/live-encoder.h"
#include "player/recording/record-settings.h"
#include "player/skins/SkinForm.h"
#include "player/startup/companion-files.h"
#include "player/window/picture-box.h"

#include <QCoreApplication>

using common::kApplication;

FrmFM::FrmFM(const QString &programFolder, session::ListeningSession &session, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), Session(session),
      m_programFolder(programFolder) {
    setWindowTitle(QStringLiteral("Ravelto's Online Radio"));
    CreateElements();
    CreateAboutPanel();
    CreateMenus();
    CreateMediaControl();
    CreateSound();
    CreateNowPlaying();
    FollowSession();
    CreateRecording();
    CreateNews();
    CreateSettingsPanel();
    CreateRollover();
    ConnectHandlers();
    CreateDesktopControls();
    CreateKeyboard();
    CreateTimeShift();
    CreateSleepTimer();
    CreateAlarm();
    // Read last: the first image read in a run looks up every image format plugin, which the pictures
    // read ahead (CreateElements) have done on their thread meanwhile.
    setWindowIcon(QIcon(QStringLiteral(":/builtin-skin/Tunelark.png")));
    // Slot 6, the still icon that TmrFlash returns to, is the window icon itself.
    Flash[6] = windowIcon();
}

FrmFM::~FrmFM() {
    // The elements go after the window's own members: their last signals (the station list cleared, the
    // media control closed) must not reach handlers that use those members.
    for (QObject *element : findChildren<QObject *>())
        element->disconnect(this);
}

void FrmFM::Form_Load() {
    ui::RunShowingErrors([this] {
        // Handles the events already queued before the longer load steps hold up the event loop.
        QCoreApplication::processEvents();
        common::SaveSetting(kApplication, QStringLiteral("Install"), QStringLiteral("Location"),
                            m_programFolder);
        GetAvailableSkins();
        std::int32_t key = 0;
        SkinForm::ApplyWindowShape(*this, *BackPic, key);
        GetVolumeControlSettings();

        if (const auto missing = player::FirstMissingCompanionFile(m_programFolder)) {
            ui::MessageBox(player::MissingCompanionFileMessage(m_programFolder, *missing),
                           ui::Icon::Exclamation, ui::Buttons::OkOnly, ui::kErrorTitle);
            ui::EndProgram(1);
            // The return keeps the rest of the load from running if EndProgram comes back.
            return;
        }

        LoadStations();
        // This order is needed: the built-in stations come in only when LoadStations left the list
        // empty.
        LoadDefaultStations();

        StartNews();

        QString settingId;
        QString settingValue;
        // Each SkipOnError step stands alone, so one that fails does not stop the steps after it.
        // An empty list skips SetListIndex.
        common::SkipOnError([this] {
            if (LstStations->count() > 0)
                SetListIndex(LastStationIndex());
        });
        common::SkipOnError([this] { WM->setStretchToFit(true); });
        // Script commands in a stream must not open web pages.
        common::SkipOnError([this] { WM->settings().setInvokeURLs(false); });
        common::SkipOnError([&] {
            settingId =
                common::GetSetting(kApplication, QStringLiteral("Record"), QStringLiteral("SettingID"));
        });
        common::SkipOnError([&] {
            settingValue =
                common::GetSetting(kApplication, QStringLiteral("Record"), QStringLiteral("SettingValue"));
        });
        common::SkipOnError([this] { RestoreRecordMode(); });

        // A setting whose read failed is passed on as an empty string.
        player::RestoreRecordSettings(settingId, settingValue);
        // RecordSettingID indexes OptSampleRate's 8 options, so a value such as -1 or 8 throws
        // error 340 out of the lambda instead of reaching ChooseRate.
        if (player::RecordSettingID < 0 || player::RecordSettingID >= int(OptSampleRate.size()))
            throw common::RuntimeError(
                340, QStringLiteral("Control array element '%1' doesn't exist").arg(player::RecordSettingID),
                QStringLiteral("FrmFM"));
        ChooseRate(player::RecordSettingID);
    });
}
