#pragma once
// The test Icecast server's admin interface (scripts/services/icecast.sh exports its address), used
// the way a station's playout and its operator use it.

#include <QString>

// Sets the song title of the stream on `mount` (the shared stream's when empty) to `song`. Empty text
// when the server took it, else what went wrong.
QString SetIcecastTitle(const QString &song, const QString &mount = QString());

// Drops every listener of the stream, as a failing network would; the stream itself goes on.
// Empty text when the server did it, else what went wrong.
QString DropIcecastListeners();

// How many listeners the server counts on `mount` (the shared stream's when empty); -1 when it does not
// answer.
int IcecastListenerCount(const QString &mount = QString());

#include <QProcess>

// A source of the test's own on `mount` of the test server, fed a tone by ffmpeg as the shared stream
// is: stopping it takes the station off the air for its listeners, starting it again brings it back.
// Without a `name` the server sends no icy-name, as many small stations. `tone` is ffmpeg's source of
// the sound (a lavfi graph: a 440 Hz sine by default).
class IcecastSource {
public:
    static inline const QString kDefaultTone = QStringLiteral("sine=frequency=440:sample_rate=44100");
    explicit IcecastSource(QString mount, QString name = QStringLiteral("Tunelark Test Radio"),
                           QString tone = kDefaultTone);
    ~IcecastSource();
    // Starts feeding and waits until the server lists the mount. Empty text, else what went wrong.
    QString start();
    // Stops feeding: the server drops the mount and its listeners.
    void stop();
    // The stream's address.
    QString url() const;

private:
    QString m_mount;
    QString m_name;
    QString m_tone;
    QProcess m_ffmpeg;
};
