#pragma once
// The channel between copies of a program, per user: the copy that holds the one-copy lock listens,
// and a copy started after it hands over what it was asked to open (a playlist file, an address) and
// ends. A local socket only the user can reach: in the user's runtime folder, else beside the lock.
// What arrives is bounded: one request of at most kMaxRequestBytes, read within kRequestTimeLimitMs.
//
// Threads: GUI thread; the listening copy reads requests through the event loop, and handOver blocks
// the calling thread for at most its time limit.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

namespace platform::instance {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRequestBytes = 64 * 1024;
    static constexpr int kMaxArguments = 64;
    static constexpr int kRequestTimeLimitMs = 5000;

    // The channel of the program `name` ("Tunelark") for the user's settings folder. Listens only
    // after listen().
    explicit InstanceChannel(const QString &name, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // For the copy that holds the one-copy lock: listens, replacing a socket a crashed copy left.
    // False when it cannot; later copies then cannot hand anything over.
    bool listen();

    // Each request's arguments go to `receiver`, in the order they came; requests that came before a
    // receiver was set are passed to it at once.
    void setReceiver(std::function<void(const QStringList &)> receiver);

    // For a later copy: hands `arguments` to the copy that runs and returns true once it has taken
    // them. Tries to reach it for up to `timeLimitMs`, since a copy that just took the lock may not
    // listen yet; false when no copy answers in time.
    static bool handOver(const QString &name, const QStringList &arguments,
                         int timeLimitMs = kRequestTimeLimitMs);

    // Where the channel of `name` listens for this user.
    static QString socketPath(const QString &name);

private:
    void accept();
    void deliver(const QStringList &arguments);

    QString m_path;
    QLocalServer *m_server = nullptr;
    std::function<void(const QStringList &)> m_receiver;
    QList<QStringList> m_waiting;
};

} // namespace platform::instance
