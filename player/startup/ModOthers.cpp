#include "player/startup/ModOthers.h"

#include "platform/media/media-player-control.h"
#include "platform/media/vlc-engine.h"
#include "platform/ui/error-box.h"
#include "platform/ui/fonts-ahead.h"
#include "platform/ui/message-box.h"
#include "player/session/listening-session.h"
#include "player/window/FrmFM.h"
#include "player/window/FrmMessage.h"

#include <QCoreApplication>

namespace ModOthers {

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

namespace {

// Said when the media engine cannot start, before anything can play.
void ShowMediaEngineMissing() {
    ui::MessageBox(
        QStringLiteral(
            "The VLC media engine (libVLC version 3 or above) was not found on your machine. This "
            "application needs the VLC media engine on your machine. Please install it and then run "
            "this application.\r\n\r\nNote : The VLC media engine is freely available for download "
            "on the internet and in the packages of your system (libvlc5, vlc-plugin-base)."
            "\r\n\r\nDownload Link :\r\nhttps://www.videolan.org/vlc/libvlc.html"),
        ui::Icon::Critical, ui::Buttons::OkOnly,
        QStringLiteral("VLC media engine version 3 or above not found !"));
}

// Windows loaded and not yet gone: a reload loads the new one before the old one goes, and the
// session goes with the last.
int LiveWindows = 0;

// A main window on `session`, loaded; when its settings are saved, it is unloaded and a new one loaded
// in its place on the same session.
FrmFM *LoadPlayerWindow(const QString &programFolder, session::ListeningSession &session) {
    auto *window = new FrmFM(programFolder, session);
    window->setAttribute(Qt::WA_DeleteOnClose);
    ++LiveWindows;
    QObject::connect(window, &QObject::destroyed, &session, [&session] {
        if (--LiveWindows == 0)
            session.deleteLater();
    });
    QObject::connect(window, &FrmFM::ReloadRequested, window, [window, programFolder, &session] {
        // Nothing of the session reaches the window on its way out.
        QObject::disconnect(&session, nullptr, window, nullptr);
        QObject::disconnect(&session.Media(), nullptr, window->WM, nullptr);
        // Unloading closes the media player, which ends playback.
        window->WM->close();
        const QPoint place = window->pos();
        FrmFM *reloaded = LoadPlayerWindow(programFolder, session);
        reloaded->move(place);
        window->hide();
        reloaded->show();
        window->deleteLater();
    });
    window->Form_Load();
    return window;
}

} // namespace

FrmFM *StartPlayer(const QString &programFolder, const QStringList &open, bool minimised) {
    // The window goes on the screen first. Then other threads find out whether libVLC starts and read
    // the fonts (the window's first text is measured once it is there), while the desktop's controls go
    // on the session bus; the engine's answer is awaited before the event loop runs and anything could
    // play. Done while the window was built, their work took the processors the window and the bus
    // wanted.
    FrmFM *window = LoadPlayerWindow(programFolder, *new session::ListeningSession);
    window->ShowAtStart(minimised);
    platform::media::CheckEngineInBackground();
    ui::ReadFontsAhead();
    window->Session.ReachDesktop();
    if (!platform::media::MediaPlayerControl::engineAvailable()) {
        ShowMediaEngineMissing();
        ui::EndProgram(1);
        return nullptr;
    }
    if (open.isEmpty())
        window->PlayAtStart();
    else
        window->OpenFromDesktop(open);
    window->KeepInterruptedRecordings();
    // A window of its own, not the main window's: a settings reload must not take it away unseen.
    if (FrmMessage::ShowAtStartUp()) {
        auto *hint = new FrmMessage;
        hint->setAttribute(Qt::WA_DeleteOnClose);
        hint->setAttribute(Qt::WA_QuitOnClose, false); // closing it while the player is in the tray
        hint->show();
    }
    return window;
}

} // namespace ModOthers
