#pragma once
// Start-up of the player once it knows it is the only copy running.

#include <QString>

class FrmFM;

namespace ModOthers {

// The folder of the running executable, without a trailing separator.
QString ProgramFolder();

// Starts the listening session, loads and shows the main window on it, then the recording hint unless
// the listener switched it off. Returns the main window. The session lives until the last window goes.
// `programFolder` is where the program's files are: the executable's folder.
FrmFM *StartPlayer(const QString &programFolder = ProgramFolder());

} // namespace ModOthers
