/*
 * Wraps a QSystemTrayIcon that is made only at the first Add and given the menu then, or at once
 * through setMenu if the icon already exists. Set shows the icon on Add, hides it on Delete, and
 * otherwise replaces its icon and tooltip. A double-click activation is passed on as
 * DoubleClicked.
 */
#include "platform/tray/tray-icon.h"

#include <QSystemTrayIcon>

namespace platform::tray {

QString CutToTipField(const QString &tip) { return tip.left(kTipCharacters); }

TrayIcon::TrayIcon(QObject *parent) : QObject(parent) {}

void TrayIcon::Set(Action action, const QIcon &icon, const QString &tip) {
    // A Modify or Delete without a visible icon returns here, so m_icon is never null below.
    if (action != Add && !isShown())
        return;
    if (action == Delete) {
        // Delete only hides the icon; the same object is shown again by the next Add.
        m_icon->hide();
        return;
    }
    if (m_icon == nullptr) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setContextMenu(m_menu);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                emit DoubleClicked();
        });
    }
    m_icon->setIcon(icon);
    // The tooltip is cut to 63 characters.
    m_icon->setToolTip(CutToTipField(tip));
    if (action == Add)
        m_icon->show();
}

void TrayIcon::setMenu(QMenu *menu) {
    m_menu = menu;
    if (m_icon != nullptr)
        m_icon->setContextMenu(menu);
}

bool TrayIcon::isShown() const { return m_icon != nullptr && m_icon->isVisible(); }

bool TrayIcon::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

QString TrayIcon::tip() const { return m_icon != nullptr ? m_icon->toolTip() : QString(); }

} // namespace platform::tray
