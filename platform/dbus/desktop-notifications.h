#pragma once
// Desktop notifications (org.freedesktop.Notifications on the session bus): a bubble with a summary
// and a body. Each notice replaces the one before it, so a run of them never piles up on the screen.
// Without a session bus or a notification server nothing is shown and nothing fails.
//
// Threads: GUI thread; the replies come through the event loop.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace platform::dbus {

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // `application` is the name the server shows; `desktopEntry` names the desktop file without
    // ".desktop" and the icon.
    DesktopNotifications(const QString &application, const QString &desktopEntry, QObject *parent = nullptr);

    // Asks the server how it shows a body, before the first notice: connecting to the session
    // bus waits for its daemon, which a program that shows a window first does after showing it.
    void askServer();

    // Shows `summary` and `body` as plain text, in place of the notice shown before.
    void notify(const QString &summary, const QString &body, const QString &imagePath = {});
    // Shows a notice that stays until closed, with buttons: `actions` are (key, label) pairs; the key
    // of the one chosen comes as actionInvoked.
    void notifyWithActions(const QString &summary, const QString &body,
                           const QList<std::pair<QString, QString>> &actions);
    // Takes the notice shown off the screen.
    void close();

signals:
    void actionInvoked(const QString &key);

private slots:
    void ServerActionInvoked(uint id, const QString &key);

private:
    void Send(const QString &summary, const QString &body, const QStringList &actions, const QVariantMap &hints,
              int timeout);

    QString m_application;
    QString m_desktopEntry;
    // The server's number for the notice on screen, 0 before the first.
    uint m_shown = 0;
    // Servers that read the body as markup would take a title's "<" and "&" for it.
    bool m_bodyIsMarkup = true;
    // Following the server's ActionInvoked signal.
    bool m_listening = false;
};

} // namespace platform::dbus
