#pragma once
// A recording the session runs: started by Record, ended by Stop Recording (or Stop, closing the
// player, a settings save), following the station the listener hears.
//
// Threads: GUI thread.

#include <QObject>
#include <QString>
#include <QStringList>

namespace session {

class Recording : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Ends the recording; `finished` follows once what it made is complete.
    virtual void stop() = 0;
    // The listener now hears `address` named `station`.
    virtual void followStation(const QString &address, const QString &station) = 0;
    // The station the listener heard has stopped for good (Stop, or it could not be reached): nothing
    // more of it plays until the next Play.
    virtual void stationStopped() {}
    // What it is doing now, for the help line.
    virtual QString progress() const = 0;
    // The files or folders that hold what this recording made, in the order it made them.
    virtual QStringList madeIn() const = 0;

signals:
    // Once, as the last signal: empty `error` after stop(), else why the recording ended.
    void finished(const QString &error);
};

} // namespace session
