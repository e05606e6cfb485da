#pragma once
// The player's icon in the notification area, shown while the window is minimised.

#include <QString>

class FrmFM;

namespace ModSysTray {

enum TrayAction { Add = 0, Modify = 1, Delete = 2 };

enum class Activity { Stopped, Playing, Paused };

// The tooltip: names the station while one plays or is paused, and the title heard when it sends one.
QString TrayTip(Activity activity, const QString &stationName, const QString &title = QString());

// Adds, modifies or deletes the tray icon with the window's current icon and the tooltip of the moment,
// led by the sleep timer's time left while it runs.
void SetTrayIcon(FrmFM &window, TrayAction action);

} // namespace ModSysTray
