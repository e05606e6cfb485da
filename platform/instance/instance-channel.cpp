#include "platform/instance/instance-channel.h"

#include "platform/settings/settings-backend.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unistd.h>

namespace platform::instance {

namespace {

// A request: this line, one line per argument (UTF-8, percent-encoded, so an argument holds no line
// break), and an empty line. The answer once the arguments are taken: "OK\n".
const QByteArray kGreeting = QByteArrayLiteral("TUNELARK-OPEN 1\n");
const QByteArray kEnd = QByteArrayLiteral("\n\n");
const QByteArray kTaken = QByteArrayLiteral("OK\n");

// Longer socket paths do not fit a local socket's address.
constexpr int kMaxSocketPathBytes = 100;

// The socket this process listens on, for the program's quick end, which runs no destructors.
char ListeningPath[kMaxSocketPathBytes + 1] = {};

void RemoveListeningSocket() {
    if (ListeningPath[0] != '\0')
        ::unlink(ListeningPath);
}

QByteArray Request(const QStringList &arguments) {
    QByteArray request = kGreeting;
    for (const QString &argument : arguments)
        if (!argument.isEmpty()) // an empty line ends the request
            request += QUrl::toPercentEncoding(argument) + '\n';
    return request + '\n';
}

// The arguments of a whole request; nothing when it is not one.
std::optional<QStringList> ReadRequest(const QByteArray &request) {
    if (!request.startsWith(kGreeting) || !request.endsWith(kEnd))
        return std::nullopt;
    const QByteArray body =
        request.mid(kGreeting.size(), request.size() - kGreeting.size() - kEnd.size() + 1);
    QStringList arguments;
    for (const QByteArray &line : body.split('\n')) {
        if (line.isEmpty())
            continue;
        if (arguments.size() == InstanceChannel::kMaxArguments)
            return std::nullopt;
        arguments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(line)));
    }
    return arguments;
}

} // namespace

InstanceChannel::InstanceChannel(const QString &name, QObject *parent)
    : QObject(parent), m_path(socketPath(name)) {}

InstanceChannel::~InstanceChannel() {
    if (m_server != nullptr && m_server->isListening())
        ListeningPath[0] = '\0'; // the server removes its socket as it closes
}

QString InstanceChannel::socketPath(const QString &name) {
    // One channel per settings folder, as there is one lock per settings folder.
    const QString folder = QFileInfo(platform::settings::SettingsFilePath(name)).absolutePath();
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const QString fileName = QStringLiteral("%1-%2.socket").arg(name, key);
    const auto fits = [](const QString &path) {
        return QFile::encodeName(path).size() < kMaxSocketPathBytes;
    };
    // The runtime folder is the user's alone (mode 700).
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && fits(runtime + u'/' + fileName))
        return runtime + u'/' + fileName;
    const QString beside = folder + u'/' + name + QStringLiteral(".socket");
    if (fits(beside))
        return beside;
    return QDir::tempPath() + QStringLiteral("/%1-%2-%3.socket").arg(name).arg(::getuid()).arg(key);
}

bool InstanceChannel::listen() {
    if (m_server != nullptr)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Only the copy holding the lock listens, so a socket already there was left by one that crashed.
    QLocalServer::removeServer(m_path);
    if (!m_server->listen(m_path))
        return false;
    const QByteArray path = QFile::encodeName(m_path);
    if (path.size() <= kMaxSocketPathBytes) {
        qstrncpy(ListeningPath, path.constData(), sizeof ListeningPath);
        static const bool removedAtQuickExit = std::at_quick_exit(RemoveListeningSocket) == 0;
        Q_UNUSED(removedAtQuickExit);
    }
    return true;
}

void InstanceChannel::accept() {
    while (QLocalSocket *peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        // A peer that says nothing, or too little, is let go.
        auto *limit = new QTimer(peer);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, peer, [peer] { peer->abort(); });
        limit->start(kRequestTimeLimitMs);
        auto request = std::make_shared<QByteArray>();
        connect(peer, &QLocalSocket::readyRead, this, [this, peer, request, limit] {
            *request += peer->read(kMaxRequestBytes + 1 - request->size());
            if (request->size() > kMaxRequestBytes) {
                peer->abort();
                return;
            }
            if (!request->endsWith(kEnd))
                return;
            limit->stop();
            const std::optional<QStringList> arguments = ReadRequest(*request);
            if (!arguments) {
                peer->abort();
                return;
            }
            peer->write(kTaken);
            peer->disconnectFromServer();
            deliver(*arguments);
        });
    }
}

void InstanceChannel::deliver(const QStringList &arguments) {
    if (m_receiver)
        m_receiver(arguments);
    else
        m_waiting.append(arguments);
}

void InstanceChannel::setReceiver(std::function<void(const QStringList &)> receiver) {
    m_receiver = std::move(receiver);
    while (m_receiver && !m_waiting.isEmpty())
        m_receiver(m_waiting.takeFirst());
}

bool InstanceChannel::handOver(const QString &name, const QStringList &arguments, int timeLimitMs) {
    const QString path = socketPath(name);
    const QByteArray request = Request(arguments);
    if (request.size() > kMaxRequestBytes || arguments.size() > kMaxArguments)
        return false;
    const QDeadlineTimer deadline(timeLimitMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        socket.abort();
        if (deadline.hasExpired())
            return false;
        // The running copy took the lock a moment ago and listens in a moment.
        QThread::msleep(100);
    }
    socket.write(request);
    QByteArray answer;
    while (answer.size() < kTaken.size()) {
        if (!socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))) &&
            socket.bytesAvailable() == 0)
            break;
        answer += socket.read(kTaken.size() - answer.size());
    }
    return answer == kTaken;
}

} // namespace platform::instance
