/*
 * Serves canned HTTP replies on the loopback address over a plain or a TLS listener, choosing each
 * reply by the path in the request line. Both constructors create the server and start listening
 * at once. Each accepted connection becomes a child of this object, is answered once its first
 * full line arrives, and is then closed. Paths and headers are appended to the public lists as
 * requests come in. answerFromOwnThread moves the server and this object to a new thread, and the
 * destructor moves them back before it stops that thread.
 */
#include "tests/support/http-test-server.h"

#include <QSslServer>
#include <QTcpSocket>

HttpTestServer::HttpTestServer() : m_server(std::make_unique<QTcpServer>()) { listen(); }

HttpTestServer::HttpTestServer(const QSslConfiguration &tls) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    m_server = std::move(server);
    listen();
}

HttpTestServer::~HttpTestServer() {
    // Without answerFromOwnThread there is no thread, and everything already lives on the caller's
    // thread.
    if (!m_thread)
        return;
    // Home again (with its connections) before its thread ends, so that they go where they are deleted.
    QThread *home = QThread::currentThread();
    // moveToThread has to be called from the thread an object lives on, so the lambda runs there,
    // and the blocking connection waits until it is done; the connections are children of this
    // object and move with it.
    QMetaObject::invokeMethod(
        this,
        [this, home] {
            m_server->moveToThread(home);
            moveToThread(home);
        },
        Qt::BlockingQueuedConnection);
    // The thread is stopped and waited for before its unique_ptr destroys it.
    m_thread->quit();
    m_thread->wait();
}

void HttpTestServer::answerFromOwnThread() {
    m_thread = std::make_unique<QThread>();
    // The server is held by a unique_ptr rather than parented to this object, so it has to be
    // moved on its own.
    m_server->moveToThread(m_thread.get());
    moveToThread(m_thread.get());
    m_thread->start();
}

void HttpTestServer::listen() {
    // With no port given, the system picks a free one; url reads it back with serverPort.
    if (!m_server->listen(QHostAddress::LocalHost))
        qFatal("the test HTTP server cannot listen");
    // A TLS connection is pending only once its handshake is done.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *connection = m_server->nextPendingConnection()) {
            connection->setParent(this);
            connect(connection, &QTcpSocket::readyRead, this, [this, connection] { answer(connection); });
            // Data may already be waiting before readyRead was connected, so each connection is
            // tried at once.
            answer(connection);
        }
    });
}

QUrl HttpTestServer::url(const QString &path) const {
    const bool tls = qobject_cast<QSslServer *>(m_server.get()) != nullptr;
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_server->serverPort())
                    .arg(path));
}

void HttpTestServer::answer(QTcpSocket *connection) {
    // Nothing happens until a whole request line has arrived, and the "answered" property keeps a
    // connection to one reply even when more data comes before it closes.
    if (!connection->canReadLine() || connection->property("answered").toBool())
        return;
    connection->setProperty("answered", true);
    // For "GET /a HTTP/1.1" the path is "/a"; a line without a space gives an empty path.
    const QList<QByteArray> requestLine = connection->readLine().trimmed().split(' ');
    const QString path = QString::fromLatin1(requestLine.value(1));
    requests.append(path);
    requestHeaders.append(connection->readAll());
    // Any path without a route gets 404 with the body "not found".
    const Route reply = m_routes.value(path, Route(404, "not found"));
    // The connection stays open and, since it is marked answered, nothing more is ever sent on it.
    if (reply.silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Canned\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    if (!reply.contentEncoding.isEmpty())
        head += "Content-Encoding: " + reply.contentEncoding + "\r\n";
    head += reply.headers;
    head += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
            "\r\nConnection: close\r\n\r\n";
    connection->write(head + reply.body);
    // The socket closes only after the pending reply has been written.
    connection->disconnectFromHost();
}
