#pragma once
// Starting Tunelark at login, minimised, so its alarms can sound: an XDG autostart entry in
// $XDG_CONFIG_HOME/autostart/. Written when the listener asks for it in the alarm dialog; removed
// when they no longer want it or no alarm is left.

#include <QString>

namespace radioclock {

inline constexpr const char *kStartMinimisedOption = "--minimized";

QString AutostartPath();
bool AutostartOn();
// Writes the entry starting `program` with kStartMinimisedOption, in one step. Empty, or why not.
QString WriteAutostart(const QString &program);
// Removes the entry; empty, or why it could not.
QString RemoveAutostart();

} // namespace radioclock
