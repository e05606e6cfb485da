#pragma once
// What the player is asked to open on its command line: `Tunelark FILE-OR-ADDRESS…`, as the desktop
// entry's %U passes playlist files (as file:// URLs) and addresses.

#include <QStringList>

namespace player {

// The program's arguments after its name that are no options ("-…"; after "--", every argument is
// an item): local files as absolute paths, made so in the working folder of the copy that was
// started (a copy that runs already may have another), file:// URLs as their local paths, and other
// addresses as given.
QStringList ItemsToOpen(const QStringList &arguments);

} // namespace player
