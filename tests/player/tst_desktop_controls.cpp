// The desktop's media controls against a real session bus (the private dbus-daemon of the test
// command), driven the way desktops drive them, with gdbus: identity, play, the song title the
// server sends, volume both ways, next and previous, pause and go on (heard on the null sink), seek
// within the time-shift buffer, stop, raise and quit; every change announced. Song notifications go
// to a notification server that this test puts on the bus.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "platform/dbus/mpris.h"
#include "platform/media/media-player-control.h"
#include "player/startup/ModOthers.h"
#include "player/window/FrmFM.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/mpris-calls.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QRegularExpression>
#include <QtTest>

using platform::dbus::Mpris;

using mpris_calls::kPlayer;

// Collects the properties named in PropertiesChanged, seen from a connection of its own.
class PropertyWatcher : public QObject {
    Q_OBJECT
public:
    QStringList changed;
    QList<qlonglong> seeks;
public slots:
    void onChanged(const QString &, const QVariantMap &properties, const QStringList &) {
        changed += properties.keys();
    }
    void onSeeked(qlonglong position) { seeks.append(position); }
};

// A notification server that reads bodies as markup and keeps what it was asked to show.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notice {
        QString application;
        uint replaces;
        QString summary, body;
    };
    QList<Notice> notices;
public slots:
    QStringList GetCapabilities() { return {"body", "body-markup"}; }
    uint Notify(const QString &application, uint replaces, const QString &, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &, int) {
        notices.append({application, replaces, summary, body});
        return 41 + notices.size();
    }
};

class DesktopControlsTest : public QObject {
    Q_OBJECT
private:
    QString radio;
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;
    PropertyWatcher watcher;
    NotificationServer notifications;

    static QString run(const QString &program, const QStringList &arguments) {
        return mpris_calls::Run(program, arguments);
    }
    static QString gdbus(const QStringList &arguments) { return mpris_calls::Gdbus(arguments); }
    static QString call(const QString &method) { return mpris_calls::Call(method); }
    static QString property(const QString &interface, const QString &name) {
        return mpris_calls::Property(interface, name);
    }
    // The player's Position, in microseconds, as gdbus prints it ("(<int64 1234>,)").
    static qlonglong position() {
        const QString answer = property(kPlayer, "Position");
        static const QRegularExpression number(QStringLiteral("<int64 (-?\\d+)>"));
        const QRegularExpressionMatch match = number.match(answer);
        if (!match.hasMatch())
            qFatal("no position in %s", qPrintable(answer));
        return match.captured(1).toLongLong();
    }
    static QString seek(const QString &method, const QStringList &arguments) {
        return gdbus(QStringList{"call", "--session", "--dest", Mpris::kServiceName, "--object-path",
                                 Mpris::kObjectPath, "--method", kPlayer + u'.' + method, "--"} +
                     arguments);
    }

private slots:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
                 "needs the private session bus the test command starts");
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server of scripts/services/icecast.sh");
        QDBusConnection server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "notifications");
        QVERIFY(server.registerObject("/org/freedesktop/Notifications", &notifications,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(server.registerService("org.freedesktop.Notifications"));
        QDBusConnection observer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "observer");
        QVERIFY(observer.connect(QString(), Mpris::kObjectPath, "org.freedesktop.DBus.Properties",
                                 "PropertiesChanged", &watcher,
                                 SLOT(onChanged(QString, QVariantMap, QStringList))));
        QVERIFY(observer.connect(QString(), Mpris::kObjectPath, kPlayer, "Seeked", &watcher,
                                 SLOT(onSeeked(qlonglong))));
        TUNELARK_REQUIRE_SOUND_SERVER();
        env = std::make_unique<TestEnvironment>();
        common::WriteStationFile(env->path("Player.dll"), {{"Tone Radio", radio}, {"Second Radio", radio}});
        window.load(env->programFolder());
        window->Form_Load();
        QVERIFY(window->Session.DesktopControlsRegistered());
    }
    void cleanupTestCase() {
        window.reset();
        env.reset();
    }

    void identity() {
        const QString root = QStringLiteral("org.mpris.MediaPlayer2");
        QCOMPARE(property(root, "Identity"), QStringLiteral("(<'Tunelark'>,)"));
        // The installed desktop entry's id, so the shell shows the player's name and icon.
        QCOMPARE(property(root, "DesktopEntry"), QStringLiteral("(<'org.example.tunelark.Tunelark'>,)"));
        QCOMPARE(property(root, "CanRaise"), QStringLiteral("(<true>,)"));
        QCOMPARE(property(kPlayer, "CanGoNext"), QStringLiteral("(<true>,)"));
        QCOMPARE(property(kPlayer, "PlaybackStatus"), QStringLiteral("(<'Stopped'>,)"));
    }

    void playShowsTheSong() {
        watcher.changed.clear();
        call(kPlayer + ".Play");
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QCOMPARE(window->Session.CurrentStationName, QStringLiteral("Tone Radio"));
        QCOMPARE(property(kPlayer, "PlaybackStatus"), QStringLiteral("(<'Playing'>,)"));
        QTRY_VERIFY(watcher.changed.contains("PlaybackStatus"));

        QVERIFY(SetIcecastTitle("Artist X - Song Y").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->NowPlaying(), QStringLiteral("Artist X - Song Y"), 10000);
        const QString metadata = property(kPlayer, "Metadata");
        for (const char *entry :
             {"'xesam:title': <'Song Y'>", "'xesam:artist': <['Artist X']>", "'xesam:album': <'Tone Radio'>",
              "'mpris:trackid': <objectpath '/org/tunelark/Track/"})
            QVERIFY2(metadata.contains(QLatin1String(entry)), qPrintable(metadata));
        QTRY_VERIFY(watcher.changed.contains("Metadata"));
        // As a desktop's widget reads it.
        QCOMPARE(
            run("playerctl", {"--player=tunelark", "metadata", "--format", "{{artist}}|{{title}}|{{album}}"}),
            QStringLiteral("Artist X|Song Y|Tone Radio"));
    }

    // Off until the listener turns them on; then only while the window is out of sight, each notice
    // in place of the one before, the title as plain text.
    void songNotificationsWhileOutOfSight() {
        QVERIFY(!window->mnuNotify->isChecked());
        window->hide();
        QVERIFY(SetIcecastTitle("Unannounced").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->NowPlaying(), QStringLiteral("Unannounced"), 10000);
        window->mnuNotify->trigger();
        QCOMPARE(common::GetSetting(common::kApplication, "NowPlaying", "Notify"), QStringLiteral("1"));
        window->show();
        QVERIFY(SetIcecastTitle("Seen in the window").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->NowPlaying(), QStringLiteral("Seen in the window"), 10000);
        window->hide();
        for (const char *title : {"Rock & <b>Roll</b>", "Next Song"}) {
            QVERIFY(SetIcecastTitle(title).isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(window->WM->NowPlaying(), QString::fromUtf8(title), 10000);
        }
        QTRY_COMPARE(notifications.notices.size(), 2);
        const auto &[application, replaces, summary, body] = notifications.notices[0];
        QCOMPARE(application, QStringLiteral("Tunelark"));
        QCOMPARE(replaces, 0u);
        QCOMPARE(summary, QStringLiteral("Tone Radio"));
        QCOMPARE(body, QStringLiteral("Rock &amp; &lt;b&gt;Roll&lt;/b&gt;"));
        QCOMPARE(notifications.notices[1].replaces, 42u);
        QCOMPARE(notifications.notices[1].body, QStringLiteral("Next Song"));
        window->mnuNotify->trigger();
        QCOMPARE(common::GetSetting(common::kApplication, "NowPlaying", "Notify"), QStringLiteral("0"));
        window->show();
    }

    void volumeBothWays() {
        QVERIFY(
            gdbus({"call", "--session", "--dest", Mpris::kServiceName, "--object-path", Mpris::kObjectPath,
                   "--method", "org.freedesktop.DBus.Properties.Set", kPlayer, "Volume", "<0.25>"})
                .startsWith("()"));
        QTRY_COMPARE(window->WM->volume(), 25);
        watcher.changed.clear();
        window->WM->setVolume(80);
        QCOMPARE(property(kPlayer, "Volume"), QStringLiteral("(<0.80000000000000004>,)"));
        QTRY_VERIFY(watcher.changed.contains("Volume"));
    }

    void nextAndPreviousGoRoundTheList() {
        for (const auto &[method, station] :
             {std::pair{"Next", "Second Radio"}, std::pair{"Next", "Tone Radio"},
              std::pair{"Previous", "Second Radio"}}) {
            call(kPlayer + u'.' + QLatin1String(method));
            QTRY_COMPARE(window->Session.CurrentStationName, QLatin1String(station));
            QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        }
    }

    // Pause 10 s, then PlayPause: the tone stops and goes on, and a song the station names during
    // the pause reaches the desktop only when it is heard, seconds after the sound went on.
    void pauseHoldsTheStationAndItsSongs() {
        SinkRecorder sink;
        QVERIFY2(sink.error().isEmpty(), qPrintable(sink.error()));
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY2(sink.waitForSound(5000), "the station is not heard before the pause");
        QCOMPARE(property(kPlayer, "CanPause"), QStringLiteral("(<true>,)"));
        QCOMPARE(property(kPlayer, "CanSeek"), QStringLiteral("(<true>,)"));
        QVERIFY(SetIcecastTitle("Song Before The Pause").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(property(kPlayer, "Metadata").contains("Before The Pause"), 10000);

        watcher.changed.clear();
        call(kPlayer + ".Pause");
        QTRY_COMPARE(property(kPlayer, "PlaybackStatus"), QStringLiteral("(<'Paused'>,)"));
        QTRY_VERIFY(watcher.changed.contains("PlaybackStatus"));
        QVERIFY(window->Session.StationPlaying());
        QVERIFY2(sink.staysSilent(4000), "the sound goes on during the pause");
        QVERIFY(SetIcecastTitle("Song During The Pause").isEmpty());
        const qlonglong pausedAt = position();
        QVERIFY2(sink.staysSilent(6000), "the sound goes on during the pause");
        QCOMPARE(position(), pausedAt);
        QVERIFY2(!property(kPlayer, "Metadata").contains("During"),
                 "a song not heard yet reached the desktop");

        sink.clear();
        call(kPlayer + ".PlayPause");
        QTRY_COMPARE_WITH_TIMEOUT(property(kPlayer, "PlaybackStatus"), QStringLiteral("(<'Playing'>,)"),
                                  15000);
        QVERIFY2(sink.waitForSound(5000), "the tone did not go on after the pause");
        // The song was named four seconds into the pause: it is heard about four seconds from now.
        QTest::qWait(2000);
        QVERIFY2(!property(kPlayer, "Metadata").contains("During"),
                 "the song named during the pause reached the desktop before it was heard");
        QTRY_VERIFY_WITH_TIMEOUT(
            property(kPlayer, "Metadata").contains("'xesam:title': <'Song During The Pause'>"), 10000);
        QVERIFY(position() > pausedAt);
    }

    // Seek and SetPosition move within the buffer, each jump told with Seeked, and the song shown
    // follows; a SetPosition for a track that has gone is stale; forward past live is live.
    void seekWithinTheBuffer() {
        QVERIFY(window->Session.BehindLive());
        const qlonglong before = position();
        watcher.seeks.clear();
        QCOMPARE(seek("Seek", {"-4000000"}), QStringLiteral("()"));
        QTRY_COMPARE(watcher.seeks.size(), 1);
        QVERIFY2(std::abs(watcher.seeks[0] - (before - 4000000)) < 1000000,
                 qPrintable(QString::number(watcher.seeks[0])));
        QVERIFY(std::abs(position() - watcher.seeks[0]) < 1000000);
        // Back before the song named during the pause: the desktop shows the one heard again.
        QTRY_VERIFY(property(kPlayer, "Metadata").contains("'xesam:title': <'Song Before The Pause'>"));

        static const QRegularExpression trackId(QStringLiteral("'mpris:trackid': <objectpath '([^']+)'>"));
        const QString track = trackId.match(property(kPlayer, "Metadata")).captured(1);
        QVERIFY(!track.isEmpty());
        const qlonglong target = watcher.seeks[0] - 2000000;
        QCOMPARE(seek("SetPosition", {"'/org/tunelark/Track/0'", QString::number(target)}),
                 QStringLiteral("()"));
        QCOMPARE(seek("SetPosition", {"'" + track + "'", QString::number(target)}), QStringLiteral("()"));
        QTRY_COMPARE(watcher.seeks.size(), 2);
        QVERIFY2(std::abs(watcher.seeks[1] - target) < 1000000,
                 qPrintable(QString::number(watcher.seeks[1])));

        const qint64 behind = window->Session.BehindLiveMs();
        QCOMPARE(seek("Seek", {QString::number(behind * 1000 + 60000000)}), QStringLiteral("()"));
        QTRY_COMPARE(watcher.seeks.size(), 3);
        QVERIFY(!window->Session.BehindLive());
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY2(window->Session.BehindLiveMs() < 4000,
                 qPrintable(QString::number(window->Session.BehindLiveMs())));
    }

    // Pause pauses, PlayPause goes on; Stop stops, and with the station goes pausing and seeking.
    void pauseAndStop() {
        call(kPlayer + ".Pause");
        QTRY_COMPARE(property(kPlayer, "PlaybackStatus"), QStringLiteral("(<'Paused'>,)"));
        call(kPlayer + ".PlayPause");
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        call(kPlayer + ".Stop");
        QTRY_VERIFY(!window->Session.StationPlaying());
        QCOMPARE(property(kPlayer, "PlaybackStatus"), QStringLiteral("(<'Stopped'>,)"));
        QCOMPARE(property(kPlayer, "CanPause"), QStringLiteral("(<false>,)"));
        QCOMPARE(property(kPlayer, "CanSeek"), QStringLiteral("(<false>,)"));
        QCOMPARE(position(), 0);
    }

    void raiseAndQuit() {
        window->hide();
        call("org.mpris.MediaPlayer2.Raise");
        QTRY_VERIFY(window->isVisible());
        call("org.mpris.MediaPlayer2.Quit");
        QTRY_COMPARE(env->endedWith, std::optional<int>(0));
    }
};

QTEST_MAIN(DesktopControlsTest)
#include "tst_desktop_controls.moc"
