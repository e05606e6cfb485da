// The channel between copies of a program: what a later copy hands over reaches the copy that listens,
// whole and in order, also before that copy has a receiver; a copy that finds no listener gives up in
// its time limit; a peer that sends what is no request, or too much, is cut off and delivers nothing.

#include "platform/instance/instance-channel.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <future>

using platform::instance::InstanceChannel;

namespace {

const QString kName = QStringLiteral("ChannelTest");

// handOver blocks its thread; the listening side needs this thread's event loop meanwhile.
std::future<bool> HandOverLater(const QStringList &arguments, int timeLimitMs = 5000) {
    return std::async(std::launch::async, [arguments, timeLimitMs] {
        return InstanceChannel::handOver(kName, arguments, timeLimitMs);
    });
}

bool Wait(std::future<bool> &result, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return result.get();
}

// Sends raw bytes as a peer and waits until the channel lets go of it; what came back.
QByteArray SendRaw(const QByteArray &bytes) {
    QLocalSocket socket;
    socket.connectToServer(InstanceChannel::socketPath(kName));
    if (!socket.waitForConnected(2000))
        return "no connection";
    socket.write(bytes);
    socket.flush();
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    while (socket.state() == QLocalSocket::ConnectedState && timer.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        socket.waitForReadyRead(20);
        answer += socket.readAll();
    }
    return answer + socket.readAll();
}

} // namespace

class InstanceChannelTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir config;
    QTemporaryDir runtime;

private slots:
    void init() {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }

    void argumentsReachTheCopyThatListens() {
        InstanceChannel channel(kName);
        QVERIFY(channel.listen());
        QList<QStringList> received;
        channel.setReceiver([&](const QStringList &arguments) { received.append(arguments); });
        const QStringList arguments = {"/tmp/a folder/Radio – Eins.pls", "http://127.0.0.1:8000/m?a=1&b=%20",
                                       "/tmp/line\nbreak.m3u", "/tmp/ünïcødé.xspf"};
        auto result = HandOverLater(arguments);
        QVERIFY(Wait(result));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0], arguments);
        // Again: one request a connection, as many as come.
        auto again = HandOverLater({"http://example.com/x.m3u"});
        QVERIFY(Wait(again));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received[1], QStringList{"http://example.com/x.m3u"});
    }

    void requestsBeforeTheReceiverWait() {
        InstanceChannel channel(kName);
        QVERIFY(channel.listen());
        auto first = HandOverLater({"/one.pls"});
        QVERIFY(Wait(first));
        auto second = HandOverLater({"/two.pls"});
        QVERIFY(Wait(second));
        QList<QStringList> received;
        channel.setReceiver([&](const QStringList &arguments) { received.append(arguments); });
        QCOMPARE(received, (QList<QStringList>{{"/one.pls"}, {"/two.pls"}}));
    }

    // The copy that holds the lock may not listen yet when the next one starts.
    void aCopyThatListensLateIsReached() {
        auto result = HandOverLater({"/late.pls"});
        QTest::qWait(700);
        InstanceChannel channel(kName);
        QVERIFY(channel.listen());
        QStringList received;
        channel.setReceiver([&](const QStringList &arguments) { received = arguments; });
        QVERIFY(Wait(result));
        QTRY_COMPARE(received, QStringList{"/late.pls"});
    }

    void noListenerGivesUpInTime() {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!InstanceChannel::handOver(kName, {"/nobody.pls"}, 800));
        QVERIFY(timer.elapsed() < 3000);
    }

    // A socket a crashed copy left behind is no hindrance.
    void aLeftOverSocketIsReplaced() {
        {
            QFile stale(InstanceChannel::socketPath(kName));
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        InstanceChannel channel(kName);
        QVERIFY(channel.listen());
        auto result = HandOverLater({"/after.pls"});
        QStringList received;
        channel.setReceiver([&](const QStringList &arguments) { received = arguments; });
        QVERIFY(Wait(result));
        QTRY_COMPARE(received, QStringList{"/after.pls"});
    }

    void whatIsNoRequestIsCutOff_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("another greeting") << QByteArray("HELLO 1\n/x.pls\n\n");
        QTest::newRow("too large") << QByteArray("TUNELARK-OPEN 1\n") + QByteArray(70 * 1024, 'a') + "\n\n";
        QByteArray many = "TUNELARK-OPEN 1\n";
        for (int i = 0; i < InstanceChannel::kMaxArguments + 1; ++i)
            many += "/x.pls\n";
        QTest::newRow("too many arguments") << many + "\n";
        QTest::newRow("never ends") << QByteArray("TUNELARK-OPEN 1\n/x.pls\n");
    }
    void whatIsNoRequestIsCutOff() {
        QFETCH(QByteArray, bytes);
        InstanceChannel channel(kName);
        QVERIFY(channel.listen());
        int received = 0;
        channel.setReceiver([&](const QStringList &) { ++received; });
        QCOMPARE(SendRaw(bytes), QByteArray());
        QCOMPARE(received, 0);
        // The channel still serves the next copy.
        auto result = HandOverLater({"/next.pls"});
        QVERIFY(Wait(result));
        QTRY_COMPARE(received, 1);
    }

    void theSocketIsTheUsersAlone() {
        const QString path = InstanceChannel::socketPath(kName);
        QVERIFY(path.startsWith(runtime.path()));
        InstanceChannel channel(kName);
        QVERIFY(channel.listen());
        const QFile::Permissions others =
            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFileInfo(path).permissions() & others, QFile::Permissions());
        // Another settings folder, another channel.
        qputenv("XDG_CONFIG_HOME", (config.path() + "/other").toUtf8());
        QVERIFY(InstanceChannel::socketPath(kName) != path);
    }
};

QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "instance-channel-test.moc"
