/*
 * Drives the test Icecast server through its admin HTTP interface, finding the admin address and
 * the shared stream's address in two environment variables. Admin sends one authenticated GET and
 * waits up to 5 s for it in a local event loop. Succeeded turns a reply into empty text or an
 * error message, and the listener helpers take the client ids out of listclients XML.
 * IcecastSource runs ffmpeg as a source on its own mount and polls listclients until the mount
 * exists; stop kills the process, and the destructor calls stop.
 */
#include "tests/support/icecast-admin.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace {

// error is empty when an answer came back with no network error; body holds whatever the server
// sent, even when there was an error.
struct AdminReply {
    QString error;
    QByteArray body;
};

// An unset variable gives an empty URL, which Admin and IcecastSource::start report as the server
// not running.
QUrl AdminUrl() { return QUrl(qEnvironmentVariable("TUNELARK_TEST_ICECAST_ADMIN_URL")); }

QString SharedMount() { return QUrl(qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL")).path(); }

// GET admin/`command`?mount=`mount`&`arguments` with the admin's credentials.
AdminReply Admin(const QString &command, const QString &arguments, const QString &mount = SharedMount()) {
    const QString admin = AdminUrl().toString();
    if (admin.isEmpty() || mount.isEmpty())
        return {QStringLiteral("the Icecast server of scripts/services/icecast.sh is not running"), {}};
    // The arguments follow a '&' even when they are empty, e.g. admin +
    // "/listclients?mount=/live&".
    const QUrl url(admin + u'/' + command + QStringLiteral("?mount=") + mount + u'&' + arguments);
    // The credentials are taken out of the URL and sent as a Basic header instead, e.g. the base64
    // of "admin:pw".
    QNetworkRequest request(url.adjusted(QUrl::RemoveUserInfo));
    request.setRawHeader("Authorization",
                         "Basic " + (url.userName() + u':' + url.password()).toUtf8().toBase64());
    // A local manager and event loop make the call block the caller while still processing the
    // reply's events.
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Whichever comes first, the finished reply or this 5 s timer, ends the wait.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    AdminReply answer{reply->isFinished() ? QString() : QStringLiteral("no answer within 5 s"), reply->readAll()};
    // A network error is used only when no timeout was recorded, so the timeout message takes
    // precedence.
    if (answer.error.isEmpty() && reply->error() != QNetworkReply::NoError)
        answer.error = reply->errorString();
    delete reply;
    return answer;
}

QString Succeeded(const AdminReply &reply) {
    if (!reply.error.isEmpty())
        return reply.error;
    // Success means the XML contains <return>1</return>; otherwise the first 300 bytes of the body
    // serve as the error.
    return reply.body.contains("<return>1</return>") ? QString() : QString::fromUtf8(reply.body.left(300));
}

} // namespace

QString SetIcecastTitle(const QString &song, const QString &mount) {
    // The song is percent-encoded so that spaces, '&' and '=' stay inside the query value, e.g. "A
    // & B" becomes "A%20%26%20B".
    return Succeeded(Admin(QStringLiteral("metadata"),
                           QStringLiteral("mode=updinfo&song=") + QString::fromLatin1(QUrl::toPercentEncoding(song)),
                           mount.isEmpty() ? SharedMount() : mount));
}

// The ids of the listeners a listclients reply names.
static QStringList ListenerIds(const QByteArray &listClients) {
    // Static, so the pattern is compiled once; group 1 is the digits of each ID element.
    static const QRegularExpression id(QStringLiteral("<ID>(\\d+)</ID>"));
    QStringList ids;
    for (auto match = id.globalMatch(QString::fromUtf8(listClients)); match.hasNext();)
        ids.append(match.next().captured(1));
    return ids;
}

QString DropIcecastListeners() {
    const AdminReply list = Admin(QStringLiteral("listclients"), QString());
    if (!list.error.isEmpty())
        return list.error;
    // This stops at the first failed kill, and listeners dropped before it stay dropped.
    for (const QString &id : ListenerIds(list.body)) {
        const QString error = Succeeded(Admin(QStringLiteral("killclient"), QStringLiteral("id=") + id));
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

int IcecastListenerCount(const QString &mount) {
    const AdminReply list = Admin(QStringLiteral("listclients"), QString(), mount.isEmpty() ? SharedMount() : mount);
    // -1 keeps a server that does not answer apart from a mount with zero listeners.
    if (!list.error.isEmpty())
        return -1;
    return int(ListenerIds(list.body).size());
}

IcecastSource::IcecastSource(QString mount, QString name, QString tone)
    : m_mount(std::move(mount)), m_name(std::move(name)), m_tone(std::move(tone)) {}

IcecastSource::~IcecastSource() { stop(); }

QString IcecastSource::url() const {
    // The admin URL's host and port, without credentials, with the mount as the path.
    QUrl stream = AdminUrl().adjusted(QUrl::RemoveUserInfo);
    stream.setPath(m_mount);
    return stream.toString();
}

QString IcecastSource::start() {
    const QUrl admin = AdminUrl();
    if (admin.isEmpty())
        return QStringLiteral("the Icecast server of scripts/services/icecast.sh is not running");
    // The server takes the admin's password from sources too (scripts/services/icecast.sh).
    const QString target = QStringLiteral("icecast://source:%1@%2:%3%4")
                               .arg(admin.password(), admin.host())
                               .arg(admin.port())
                               .arg(m_mount);
    // The icy name arguments are passed only for a non-empty name.
    const QStringList name = m_name.isEmpty() ? QStringList() : QStringList{"-ice_name", m_name};
    m_ffmpeg.start(QStringLiteral("ffmpeg"),
                   QStringList{"-nostdin", "-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                               m_tone, "-c:a", "libmp3lame", "-b:a", "128k", "-content_type", "audio/mpeg"} +
                       name + QStringList{"-f", "mp3", target});
    if (!m_ffmpeg.waitForStarted(5000))
        return QStringLiteral("ffmpeg did not start: ") + m_ffmpeg.errorString();
    // Up to 100 tries 100 ms apart, about 10 s; listclients for the mount fails until the source
    // has connected.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (Admin(QStringLiteral("listclients"), QString(), m_mount).error.isEmpty())
            return QString();
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // With loglevel error, stderr holds only ffmpeg's errors, and they are added to the message.
    return QStringLiteral("the mount %1 did not come up: %2").arg(m_mount, m_ffmpeg.readAllStandardError());
}

void IcecastSource::stop() {
    if (m_ffmpeg.state() == QProcess::NotRunning)
        return;
    m_ffmpeg.kill();
    // Waiting up to 5 s after the kill lets the process finish before the QProcess is reused or
    // destroyed.
    m_ffmpeg.waitForFinished(5000);
}
