/*
 * Sends desktop notices to the org.freedesktop.Notifications server on the session bus, without
 * waiting on any reply. Every call goes through CallAsync, which drops errors and delivers replies
 * through the event loop to a callback tied to this object. Send passes m_shown as the id to
 * replace and stores the id the server returns, which is how each notice takes the place of the
 * last; close clears it. The GetCapabilities answer sets m_bodyIsMarkup, and ActionInvoked signals
 * are filtered by that same id.
 */
#include "platform/dbus/desktop-notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace platform::dbus {

namespace {

QDBusMessage NotificationsCall(const QString &method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          QStringLiteral("org.freedesktop.Notifications"), method);
}

// Sends `call` without waiting; `answered` gets the reply when the server gives one.
template <typename Reply, typename Answered>
void CallAsync(QObject *context, const QDBusMessage &call, Answered answered) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Parenting the watcher to `context` and using it as the connection's context means no reply
    // is delivered once that object is gone.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, answered] {
        const QDBusPendingReply<Reply> reply = *watcher;
        if (!reply.isError())
            answered(reply.value());
        watcher->deleteLater();
    });
}

} // namespace

DesktopNotifications::DesktopNotifications(const QString &application, const QString &desktopEntry,
                                           QObject *parent)
    : QObject(parent), m_application(application), m_desktopEntry(desktopEntry) {}

// Until this answer comes, m_bodyIsMarkup stays true and bodies are escaped; a server without
// "body-markup" then gets the text as is.
void DesktopNotifications::askServer() {
    CallAsync<QStringList>(this, NotificationsCall(QStringLiteral("GetCapabilities")),
                           [this](const QStringList &capabilities) {
                               m_bodyIsMarkup = capabilities.contains(QLatin1String("body-markup"));
                           });
}

void DesktopNotifications::notify(const QString &summary, const QString &body, const QString &imagePath) {
    QVariantMap hints;
    if (!imagePath.isEmpty())
        hints.insert(QStringLiteral("image-path"), imagePath);
    // A timeout of -1 lets the server pick how long the notice stays.
    Send(summary, body, {}, hints, -1);
}

void DesktopNotifications::notifyWithActions(const QString &summary, const QString &body,
                                             const QList<std::pair<QString, QString>> &actions) {
    // Listened to only by a notice with buttons: song notices need no bus match of their own.
    if (!m_listening)
        m_listening = QDBusConnection::sessionBus().connect(
            QString(), QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("ActionInvoked"), this, SLOT(ServerActionInvoked(uint, QString)));
    // The notification spec takes actions as one flat list: key, label, key, label.
    QStringList pairs;
    for (const auto &[key, label] : actions)
        pairs << key << label;
    // Urgency 2 is the spec's critical level, and a timeout of 0 asks that the notice never expire
    // on its own.
    Send(summary, body, pairs, {{QStringLiteral("urgency"), QVariant::fromValue(uchar(2))}}, 0);
}

void DesktopNotifications::close() {
    if (m_shown == 0)
        return;
    QDBusMessage call = NotificationsCall(QStringLiteral("CloseNotification"));
    call << m_shown;
    // Resetting to 0 means the next notice is new rather than a replacement of the closed one.
    m_shown = 0;
    QDBusConnection::sessionBus().send(call);
}

void DesktopNotifications::ServerActionInvoked(uint id, const QString &key) {
    // Only the notice this object showed counts; 0 guards the time before any notice, when another
    // program's id could not match anyway.
    if (id != 0 && id == m_shown)
        emit actionInvoked(key);
}

void DesktopNotifications::Send(const QString &summary, const QString &body, const QStringList &actions,
                                const QVariantMap &hints, int timeout) {
    QDBusMessage call = NotificationsCall(QStringLiteral("Notify"));
    QVariantMap allHints = hints;
    allHints.insert(QStringLiteral("desktop-entry"), m_desktopEntry);
    // The desktop entry serves both as the icon name and, in the hints, as the desktop-entry hint.
    call << m_application << m_shown << m_desktopEntry << summary
         << (m_bodyIsMarkup ? body.toHtmlEscaped() : body) << actions << allHints << timeout;
    // m_shown changes only when the reply arrives, so the id sent here is the one from the last
    // answered notice.
    CallAsync<uint>(this, call, [this](uint id) { m_shown = id; });
}

} // namespace platform::dbus
