#pragma once
// MPRIS 2 on the session bus (org.mpris.MediaPlayer2.tunelark): the desktop's media keys, sound menu
// and widgets see what plays and drive the player through it. The player says what changed through
// the setters (each change goes out as PropertiesChanged) and answers the desktop's requests through
// the hooks. Nothing reaches the bus before registerOnBus; without a session bus nothing is registered
// and everything here does nothing.
//
// Threads: GUI thread; Qt D-Bus delivers the calls through the event loop.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace platform::dbus {

class MprisPlayerAdaptor;

class Mpris : public QObject {
    Q_OBJECT
public:
    // What the desktop asks of the player.
    struct Hooks {
        std::function<void()> raise, quit, play, pause, playPause, stop, next, previous;
        // 0 to 100, as the player's volume bar.
        std::function<void(int)> setVolume;
        // While it can seek: go `offset` microseconds forward (back when negative); go to `position`
        // microseconds of the current track (asked only with its track id and a position of 0 or more).
        std::function<void(qint64 offset)> seek;
        std::function<void(qint64 position)> setPosition;
        // Where in the track what is heard is, in microseconds.
        std::function<qint64()> position;
    };

    static inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.tunelark");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    // `desktopEntry` names the desktop file without ".desktop".
    Mpris(Hooks hooks, const QString &desktopEntry, QObject *parent = nullptr);
    ~Mpris() override;

    // Registers on the session bus when there is one, with the values set so far. Connecting to the
    // bus waits for its daemon, which a program that shows a window first does after showing it.
    void registerOnBus();

    // Whether the service is on the bus.
    bool registered() const { return m_registered; }

    // "Playing", "Paused" or "Stopped".
    void setPlaybackStatus(const QString &status);
    // The song (title and artist as the stream names them, either may be empty) on `station`;
    // `track` numbers the songs heard so the desktop tells them apart.
    void setMetadata(int track, const QString &title, const QString &artist, const QString &station,
                     const QString &artUrl = {});
    // 0 to 100.
    void setVolume(int volume);
    // Whether there is a station to go to with Next and Previous, and one to play.
    void setCanGo(bool canGo);
    // Whether what plays can be paused, and sought in.
    void setCanPause(bool canPause);
    void setCanSeek(bool canSeek);
    // The position jumped to `position` microseconds (a seek); the desktop's clock follows.
    void seeked(qint64 position);

    // The current values, as the bus sees them (for the adaptors).
    QString playbackStatus() const { return m_status; }
    QVariantMap metadata() const { return m_metadata; }
    double volume() const { return m_volume / 100.0; }
    bool canGo() const { return m_canGo; }
    bool canPause() const { return m_canPause; }
    bool canSeek() const { return m_canSeek; }
    qint64 position() const { return m_hooks.position ? m_hooks.position() : 0; }
    QString desktopEntry() const { return m_desktopEntry; }
    const Hooks &hooks() const { return m_hooks; }

private:
    // Sends PropertiesChanged of the player interface with `properties`.
    void changed(const QVariantMap &properties);
    void setFlag(bool &flag, bool value, const QString &property);

    Hooks m_hooks;
    QString m_desktopEntry;
    QString m_status = QStringLiteral("Stopped");
    QVariantMap m_metadata;
    int m_volume = 100;
    bool m_canGo = false;
    bool m_canPause = false;
    bool m_canSeek = false;
    MprisPlayerAdaptor *m_player;
    bool m_registered = false;
};

} // namespace platform::dbus
