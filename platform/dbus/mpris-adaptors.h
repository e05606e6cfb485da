/*
 * Declares the MPRIS D-Bus adaptors that Mpris exports at its object path. Qt D-Bus publishes each
 * Q_PROPERTY as a D-Bus property and each public slot as a method of the interface named in
 * Q_CLASSINFO; the adaptors hold no state of their own and read everything from Mpris.
 */
#pragma once
// The two MPRIS interfaces on the object path, as Qt D-Bus adaptors of Mpris: the player's identity
// and window (org.mpris.MediaPlayer2) and its transport (org.mpris.MediaPlayer2.Player).

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace platform::dbus {

// Only pointers to Mpris are kept, so a forward declaration is enough here.
class Mpris;

// Fixed answers about the player itself; Raise and Quit go to Mpris's hooks.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MprisRootAdaptor(Mpris *mpris);
    // CanQuit and CanRaise are always true, even when the matching hook is unset and the call then
    // does nothing.
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // There is no TrackList interface, so clients must not look for one.
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Tunelark"); }
    QString desktopEntry() const;
    // Empty lists go with OpenUri doing nothing: no scheme or type can be opened from outside.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise();
    void Quit();

private:
    // The owning Mpris, which is also the adaptor's QObject parent, so it outlives the adaptor.
    Mpris *m_mpris;
};

// MinimumRate and MaximumRate read the same rate(), so all three rates are 1.0 and the range
// allows no change.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGo)
    Q_PROPERTY(bool CanGoPrevious READ canGo)
    Q_PROPERTY(bool CanPlay READ canGo)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit MprisPlayerAdaptor(Mpris *mpris);
    QString playbackStatus() const;
    // Radio plays at its own pace.
    double rate() const { return 1.0; }
    // Rate writes are accepted and ignored, keeping Rate at 1.0.
    void setRate(double) {}
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    // One value answers CanGoNext, CanGoPrevious and CanPlay together.
    bool canGo() const;
    bool canPause() const;
    bool canSeek() const;
    // CanControl is always true, so clients show the transport controls.
    bool canControl() const { return true; }

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    // Only while CanSeek; SetPosition only for the current track and a position of 0 or more.
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath &track, qlonglong position);
    // Stations are not opened from outside.
    void OpenUri(const QString &) {}

signals:
    // Emitted from Mpris::seeked, and only while it is registered on the bus.
    void Seeked(qlonglong position);

private:
    // The owning Mpris, the source of every value and hook.
    Mpris *m_mpris;
};

} // namespace platform::dbus
