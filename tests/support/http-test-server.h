#pragma once
// A real HTTP or HTTPS server on 127.0.0.1 for tests: each path answers with a canned reply, or never
// answers. It runs on the test's own thread, so the code under test must keep the event loop running
// while it waits (as the programs do), unless it is told to answer from a thread of its own.

#include <QByteArray>
#include <QHash>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QThread>
#include <QUrl>
#include <memory>

class HttpTestServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        Route(int status = 200, QByteArray body = {}, QByteArray location = {}, bool silent = false,
              QByteArray contentEncoding = {}, QByteArray headers = {})
            : status(status), body(std::move(body)), location(std::move(location)), silent(silent),
              contentEncoding(std::move(contentEncoding)), headers(std::move(headers)) {}
        int status;
        QByteArray body;
        QByteArray location;        // for redirects
        bool silent;                // accept the request and never answer
        QByteArray contentEncoding; // "deflate" when the body is packed
        QByteArray headers;         // more header lines, each ending in "\r\n"
    };

    // Plain HTTP.
    HttpTestServer();
    // HTTPS with the certificate and key of `tls`.
    explicit HttpTestServer(const QSslConfiguration &tls);
    ~HttpTestServer() override;

    void route(const QString &path, const Route &reply) { m_routes.insert(path, reply); }
    QUrl url(const QString &path) const;
    // From now on answers from a thread of its own, also while the test's thread waits (libVLC joins
    // its threads when it stops, and they may wait for an answer). The routes are all set before;
    // `requests` is no longer read.
    void answerFromOwnThread();
    // Requests received so far: their paths, and their header lines as sent.
    QStringList requests;
    QList<QByteArray> requestHeaders;

private:
    void listen();
    void answer(QTcpSocket *connection);

    std::unique_ptr<QTcpServer> m_server;
    std::unique_ptr<QThread> m_thread;
    QHash<QString, Route> m_routes;
};
