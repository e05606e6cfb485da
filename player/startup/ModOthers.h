#pragma once
// Start-up of the player once it knows it is the only copy running.

#include <QString>
#include <QStringList>

class FrmFM;

namespace ModOthers {

// The folder of the running executable, without a trailing separator.
QString ProgramFolder();

// Starts the listening session, loads and shows the main window on it (or puts it in the tray), ends the
// program with a message when the media engine cannot start, plays when asked to, then shows the
// recording hint unless the listener switched it off. Returns the main window. The session lives until the
// last window goes. `programFolder` is where the program's files are: the executable's folder. `open`
// holds the playlists and addresses of the command line (player::ItemsToOpen): when there are any, they
// play (FrmFM::OpenFromDesktop) in place of the station played at start. `minimised` puts the window in
// the tray whatever Start in Tray says (the login start of the alarm dialog).
FrmFM *StartPlayer(const QString &programFolder = ProgramFolder(), const QStringList &open = {},
                   bool minimised = false);

} // namespace ModOthers
