/*
 * Publishes the player over MPRIS on the session bus: the constructor attaches both adaptors,
 * registerOnBus exports the object and claims the service name, and the destructor undoes that.
 * The setters store each value only when it differs and send one PropertiesChanged for the player
 * interface, so clients see changes without polling. Nothing is sent before registration succeeds;
 * clients then read the stored values through the adaptors.
 */
#include "platform/dbus/mpris.h"

#include "platform/dbus/mpris-adaptors.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace platform::dbus {

namespace {

// PropertiesChanged names this interface, since all the changes sent here belong to the player
// adaptor.
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

// Both adaptors are children of this object, which makes registerObject export their interfaces;
// the player adaptor is kept so Seeked can be emitted on it.
Mpris::Mpris(Hooks hooks, const QString &desktopEntry, QObject *parent)
    : QObject(parent), m_hooks(std::move(hooks)), m_desktopEntry(desktopEntry) {
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
}

// Calling again after success does nothing; after a failure or with no bus, a later call tries
// again.
void Mpris::registerOnBus() {
    if (m_registered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // A second copy of the player cannot run, so the name is ours unless another program holds it.
    m_registered = bus.registerObject(kObjectPath, this) && bus.registerService(kServiceName);
    // If the service name is refused, the object path is withdrawn too, so no half registration is
    // left.
    if (!m_registered)
        bus.unregisterObject(kObjectPath);
}

// Unregisters only what registerOnBus claimed.
Mpris::~Mpris() {
    if (!m_registered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(kServiceName);
    bus.unregisterObject(kObjectPath);
}

void Mpris::setPlaybackStatus(const QString &status) {
    if (status == m_status)
        return;
    m_status = status;
    changed({{QStringLiteral("PlaybackStatus"), status}});
}

// Track 7 gets the id /org/tunelark/Track/7; SetPosition compares requests against it.
void Mpris::setMetadata(int track, const QString &title, const QString &artist, const QString &station,
                        const QString &artUrl) {
    QVariantMap metadata;
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tunelark/Track/%1").arg(track))));
    if (!title.isEmpty())
        metadata.insert(QStringLiteral("xesam:title"), title);
    // xesam:artist is a list in MPRIS, so the one artist is sent as a one-item list.
    if (!artist.isEmpty())
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{artist});
    // The station stands where a song's album would: the line desktop widgets show under the title.
    if (!station.isEmpty())
        metadata.insert(QStringLiteral("xesam:album"), station);
    if (!artUrl.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), artUrl);
    // The whole map is compared, so the signal goes out only when some field, or the track id,
    // really changed.
    if (metadata == m_metadata)
        return;
    m_metadata = metadata;
    changed({{QStringLiteral("Metadata"), metadata}});
}

void Mpris::setVolume(int volume) {
    if (volume == m_volume)
        return;
    m_volume = volume;
    // Sends the value volume() reports, which is what the Volume property also returns, rather
    // than the stored int.
    changed({{QStringLiteral("Volume"), this->volume()}});
}

void Mpris::setCanGo(bool canGo) {
    if (canGo == m_canGo)
        return;
    m_canGo = canGo;
    // One flag drives three properties, sent together in a single signal.
    QVariantMap all;
    for (const char *name : {"CanGoNext", "CanGoPrevious", "CanPlay"})
        all.insert(QString::fromLatin1(name), canGo);
    changed(all);
}

void Mpris::setCanPause(bool canPause) { setFlag(m_canPause, canPause, QStringLiteral("CanPause")); }

void Mpris::setCanSeek(bool canSeek) { setFlag(m_canSeek, canSeek, QStringLiteral("CanSeek")); }

// Shared by the single-property flags: stores the value and signals only when it changed.
void Mpris::setFlag(bool &flag, bool value, const QString &property) {
    if (value == flag)
        return;
    flag = value;
    changed({{property, value}});
}

void Mpris::seeked(qint64 position) {
    if (m_registered)
        emit m_player->Seeked(position);
}

void Mpris::changed(const QVariantMap &properties) {
    if (!m_registered)
        return;
    // The empty invalidated list means every changed value travels in the signal itself.
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << properties << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

} // namespace platform::dbus
