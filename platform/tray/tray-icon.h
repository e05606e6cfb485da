#pragma once
// The notification-area (tray) icon: added, modified and deleted with the icon and tooltip of the
// moment. A modify or delete while no icon is shown has no effect. The desktop's tray is asked for at
// the first add, not before: asking waits for an answer from the session bus.

#include <QIcon>
#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;

namespace platform::tray {

// The tooltip field holds 64 characters with its terminating NUL: longer tips are cut to 63.
constexpr int kTipCharacters = 63;
QString CutToTipField(const QString &tip);

class TrayIcon : public QObject {
    Q_OBJECT
public:
    enum Action { Add = 0, Modify = 1, Delete = 2 };

    explicit TrayIcon(QObject *parent = nullptr);
    // Whether the desktop has a notification area to show the icon in now.
    static bool available();

    void Set(Action action, const QIcon &icon, const QString &tip);
    // The menu a right click on the icon pops up.
    void setMenu(QMenu *menu);
    bool isShown() const;
    // The tooltip as last set (cut to the field).
    QString tip() const;

signals:
    // A left double-click on the icon.
    void DoubleClicked();

private:
    // Made at the first add.
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
};

} // namespace platform::tray
