// Playback in the main window against a real radio server (Icecast fed a tone) and real failures.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "platform/media/media-player-control.h"
#include "platform/media/media-player.h"
#include "platform/tray/tray-icon.h"
#include "player/now-playing/now-playing-line.h"
#include "player/now-playing/song-history-dialog.h"
#include "player/startup/ModOthers.h"
#include "player/window/FrmBig.h"
#include "player/window/FrmFM.h"
#include "player/window/ModSysTray.h"
#include "player/window/display-area.h"
#include "player/window/picture-box.h"
#include "tests/platform/media/media-fixtures.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/http-test-server.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/radio-test-server.h"
#include "tests/support/screen-text.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using platform::media::MediaPlayerControl;

namespace {

const QString kUnavailable = QStringLiteral("Sorry this station is not available at the moment.");

int ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when the probe goes
}

} // namespace

class PlaybackTest : public QObject {
    Q_OBJECT
private:
    QString radio;
    std::unique_ptr<HttpTestServer> silent;
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    void load(const common::StationList &stations, bool newsOn = false) {
        env = std::make_unique<TestEnvironment>();
        common::WriteStationFile(env->path("Player.dll"), stations);
        if (newsOn) {
            common::SaveSetting(common::kApplication, "News", "Show", "1");
            qputenv("TUNELARK_NEWS_URL",
                    QStringLiteral("http://127.0.0.1:%1/includes/tick.htm").arg(ClosedPort()).toUtf8());
        }
        window.load(env->programFolder());
        window->Form_Load();
    }
    // The radio server scripts/run-tests.sh starts; a failure, not a skip, when it is missing.
    bool radioRuns() const {
        if (radio.isEmpty())
            qWarning("TUNELARK_TEST_ICECAST_URL is not set: the radio server that scripts/run-tests.sh "
                     "starts is missing");
        return !radio.isEmpty();
    }
    QStringList trayCaptions() const {
        QStringList captions;
        for (QAction *item : window->RCPopup->actions())
            captions.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return captions;
    }
    int timeShiftMessages() const {
        int count = 0;
        for (const ui::BoxRequest &box : env->boxes)
            count += box.text.startsWith("The time-shift buffer") && box.icon == ui::Icon::Exclamation;
        return count;
    }
    int unavailableMessages() const {
        int count = 0;
        for (const ui::BoxRequest &box : env->boxes)
            count += box.text.startsWith(kUnavailable) && box.icon == ui::Icon::Information;
        return count;
    }

private slots:
    void initTestCase() {
        // Only the cases that play it need the radio server; the others run without it.
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        qputenv("TUNELARK_OPEN_TIMEOUT_MS", "2000");
        silent = std::make_unique<HttpTestServer>();
        silent->route("/silent", HttpTestServer::Route(200, {}, {}, true));
    }
    void cleanup() {
        window.reset();
        env.reset();
        qunsetenv("TUNELARK_NEWS_URL");
    }

    // The titles the station's playout sets on the server: on the display, in the tray's tooltip,
    // in the song history (its file and its window, newest first); gone from the display on Stop.
    void streamTitlesShowAndAreKept() {
        QVERIFY(radioRuns());
        load({{"Tone Radio", radio}});
        ModSysTray::SetTrayIcon(*window, ModSysTray::Add);
        window->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        const QStringList titles = {"First Artist - First Song", "Second Song"};
        for (const QString &title : titles) {
            const QString error = SetIcecastTitle(title);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QTRY_COMPARE_WITH_TIMEOUT(window->LblNowPlaying->text(), title, 10000);
            QVERIFY(window->LblNowPlaying->isVisibleTo(window.get()));
            QCOMPARE(window->Tray->tip(), platform::tray::CutToTipField(
                                              "Ravelto's Online Radio is Playing : Tone Radio — " + title));
        }

        now_playing::SongHistory kept(env->dataHome() + "/Tunelark/history.tsv");
        kept.load();
        QVERIFY(kept.songs().size() >= 2);
        QCOMPARE(kept.songs()[0].title, titles[1]);
        QCOMPARE(kept.songs()[1].title, titles[0]);
        QCOMPARE(kept.songs()[0].station, QStringLiteral("Tone Radio"));

        window->mnuHistory->trigger();
        QVERIFY(window->HistoryWindow->isVisible());
        QVERIFY(window->HistoryWindow->list()->item(0)->text().endsWith("\tTone Radio\tSecond Song"));
        window->HistoryWindow->copyAll();
        const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(copied.size(), window->HistoryWindow->list()->count());
        QVERIFY(copied[1].endsWith("\tFirst Artist - First Song"));

        window->PicStop_Click();
        QCOMPARE(window->LblNowPlaying->text(), QString());
        QVERIFY(!window->LblNowPlaying->isVisibleTo(window.get()));
        QCOMPARE(window->Tray->tip(), QStringLiteral("Ravelto's Online Radio"));
    }

    // The station goes off the air while it plays (its source stops) and comes back: the player
    // returns to it by itself, heard again on the sink, saying "Reconnecting…" meanwhile and showing
    // no message.
    // With the news on, the ticker runs on through the retries; the display area says "Reconnecting…"
    // either way, on the screen, not under the video surface.
    void droppedStationComesBack_data() {
        QTest::addColumn<bool>("newsOn");
        QTest::newRow("news off") << false;
        QTest::newRow("news on") << true;
    }
    void droppedStationComesBack() {
        QFETCH(bool, newsOn);
        QVERIFY(radioRuns());
        TUNELARK_REQUIRE_SOUND_SERVER();
        qputenv("TUNELARK_RECONNECT_LIMIT_MS", "60000");
        SinkRecorder sink;
        QVERIFY2(sink.error().isEmpty(), qPrintable(sink.error()));
        IcecastSource source(QStringLiteral("/drop.mp3"));
        QString error = source.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        load({{"Tone Radio", source.url()}}, newsOn);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ModSysTray::SetTrayIcon(*window, ModSysTray::Add);
        window->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);

        source.stop();
        QTRY_VERIFY_WITH_TIMEOUT(window->Reconnecting(), 15000);
        QCOMPARE(window->Display->state(), FrmFM::kReconnecting);
        QTRY_VERIFY(ReadLine(ScreenShot(window->Display, window->Display->stateRect())).startsWith("Reconnecting"));
        QCOMPARE(window->TmrNewsSlide->isActive(), newsOn);
        QCOMPARE(window->LblNews->isVisible(), newsOn);
        if (!newsOn)
            QCOMPARE(window->LblMessage->text(), FrmFM::kReconnecting);
        QVERIFY(window->Tray->tip().contains(FrmFM::kReconnecting));
        error = source.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 40000);
        QVERIFY(!window->Reconnecting());
        sink.clear();
        QVERIFY2(sink.waitForSound(5000), "the tone is not heard again");
        QCOMPARE(window->LblMessage->text(), FrmFM::kCreditCaption);
        QCOMPARE(window->Display->state(), QStringLiteral("MP3 · 128 kbit/s"));
        QCOMPARE(window->TmrNewsSlide->isActive(), newsOn);
        QVERIFY(!window->Tray->tip().contains(FrmFM::kReconnecting));
        QCOMPARE(env->boxes.size(), 0);
        QVERIFY(window->Session.StationPlaying());
    }

    // A station that played and then cannot be reached: Stop ends the retries quietly; left alone,
    // they end with one message at the limit. The station is live (no length): its end is a drop.
    void unreachableStationGivesUpOnce() {
        qputenv("TUNELARK_RECONNECT_LIMIT_MS",
                "4500"); // retries at 1 s and 2 s after the drop, then the limit
        QTemporaryDir dir;
        // As a live stream sends it: no header that tells how long it is.
        QVERIFY(MakeMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=1.5", "-c:a", "libmp3lame",
                           "-write_xing", "0"},
                          dir.filePath("short.mp3")));
        QFile mp3(dir.filePath("short.mp3"));
        QVERIFY(mp3.open(QIODevice::ReadOnly));
        const QByteArray onAir =
            "ICY 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Short\r\n\r\n" + mp3.readAll();
        RadioTestServer station;
        load({{"Short", station.url().toString()}});

        const auto playUntilDropped = [&] {
            station.setReply(onAir);
            window->PicPlay_Click();
            QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
            station.setReply("HTTP/1.0 404 Not Found\r\n\r\n"); // gone from here on
            // libVLC itself asks the server again before it reports the end, which can take a while.
            QTRY_VERIFY_WITH_TIMEOUT(window->Reconnecting(), 40000);
        };
        playUntilDropped();
        window->PicStop_Click();
        QVERIFY(!window->Reconnecting());
        QTest::qWait(5000);
        QCOMPARE(unavailableMessages(), 0);

        playUntilDropped();
        QTRY_VERIFY_WITH_TIMEOUT(!window->Reconnecting(), 15000);
        QTest::qWait(1000);
        QCOMPARE(unavailableMessages(), 1);
        QCOMPARE(env->boxes.size(), 1);
        QVERIFY(!window->Session.StationPlaying());
        QCOMPARE(window->LblMessage->text(), FrmFM::kCreditCaption);
        QVERIFY(station.requests.size() >= 4); // two plays and at least two retries
    }

    // A station entry that is a file (a clip, a podcast episode: it has a length) plays once and
    // ends; it is never taken for a dropped station and opened again.
    void finiteMediaEndsWithoutRetries_data() {
        QTest::addColumn<bool>("overHttp");
        QTest::newRow("local file") << false;
        QTest::newRow("file over HTTP") << true;
    }
    void finiteMediaEndsWithoutRetries() {
        QFETCH(bool, overHttp);
        QTemporaryDir dir;
        QVERIFY(MakeMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "libmp3lame"},
                          dir.filePath("clip.mp3")));
        QFile mp3(dir.filePath("clip.mp3"));
        QVERIFY(mp3.open(QIODevice::ReadOnly));
        HttpTestServer server;
        server.route("/clip.mp3", {200, mp3.readAll()});
        load({{"Clip", overHttp ? server.url("/clip.mp3").toString() : dir.filePath("clip.mp3")}});
        int opened = 0;
        connect(window->WM, &platform::media::MediaPlayerControl::StatusChange, this, [&] {
            opened += window->WM->playState() == platform::media::MediaPlayerControl::Transitioning;
        });
        window->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->playState(),
                                  int(platform::media::MediaPlayerControl::MediaEnded), 10000);
        QVERIFY(!window->Reconnecting());
        QVERIFY(!window->Session.Sounding());
        QTest::qWait(2500); // past the first retry a drop would bring
        QCOMPARE(window->WM->playState(), int(platform::media::MediaPlayerControl::MediaEnded));
        QCOMPARE(opened, 1);
        QCOMPARE(server.requests.count("/clip.mp3"), overHttp ? 1 : 0);
        QCOMPARE(env->boxes.size(), 0);
    }

    void playFlickersAndStopRestores() {
        QVERIFY(radioRuns());
        load({{"Tone Radio", radio}, {"Other", "http://127.0.0.1:9/"}});
        QVERIFY(window->PicMess->isVisibleTo(window.get()));
        window->PicPlay_Click();
        QVERIFY(window->Session.StationPlaying());
        QVERIFY(window->Session.ClipPlayed);
        QVERIFY(!window->PicMess->isVisibleTo(window.get()));
        QCOMPARE(window->Session.CurrentStationName, QStringLiteral("Tone Radio"));
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->playState(), 3, 15000);
        QVERIFY(window->TmrFlash->isActive());
        QVERIFY(window->IsPlaying());

        window->PicStop_Click();
        QVERIFY(!window->Session.StationPlaying());
        QVERIFY(window->PicMess->isVisibleTo(window.get()));
        QTRY_VERIFY(!window->TmrFlash->isActive());
        QCOMPARE(unavailableMessages(), 0);
    }

    void trayItemStopsAndResumesTheSameAddress() {
        QVERIFY(radioRuns());
        load({{"Tone Radio", radio}});
        window->PicPlay_Click();
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->playState(), 3, 15000);
        window->MnuPause->trigger();
        QCOMPARE(window->MnuPause->text(), QStringLiteral("Play"));
        QTRY_VERIFY(window->WM->playState() != 3);
        QVERIFY(window->Session.StationPlaying()); // the tray item leaves the request alone
        window->MnuPause->trigger();
        QCOMPARE(window->MnuPause->text(), QStringLiteral("Stop"));
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->playState(), 3, 15000);
        QCOMPARE(window->WM->URL(), radio);
    }

    // While the station's buffer holds it, the tray menu pauses it, goes back and forward and to live;
    // Stop and another station end the time shift: the items go, and the next play has a new buffer.
    void trayItemsShiftTheStationInTime() {
        QVERIFY(radioRuns());
        load({{"Tone Radio", radio}});
        const QStringList resting{"Open", "Stop", "Sleep Timer", "Alarm", "-", "Close"};
        QCOMPARE(trayCaptions(), resting);
        ModSysTray::SetTrayIcon(*window, ModSysTray::Add);
        window->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QCOMPARE(trayCaptions(), (QStringList{"Open", "Stop", "Sleep Timer", "Alarm", "-", "Pause", "Back 30 s",
                                              "Forward 30 s", "Live", "-", "Close"}));
        QVERIFY(!window->mnuForward30->isEnabled());
        QVERIFY(!window->mnuLive->isEnabled());
        const QString firstBuffer = window->WM->player().timeShiftFile();
        QVERIFY(QFile::exists(firstBuffer));

        QTest::qWait(3000);
        window->mnuTimeShiftPause->trigger();
        QCOMPARE(window->WM->playState(), int(MediaPlayerControl::Paused));
        QCOMPARE(window->mnuTimeShiftPause->text(), QStringLiteral("Play"));
        QVERIFY(window->mnuLive->isEnabled());
        QTRY_VERIFY2(window->Tray->tip().startsWith("Ravelto's Online Radio is Paused : Tone Radio"),
                     qPrintable(window->Tray->tip()));
        // Back while paused moves the pause back, as far as the buffer reaches.
        const qint64 paused = window->Session.BehindLiveMs();
        window->mnuBack30->trigger();
        QCOMPARE(window->WM->playState(), int(MediaPlayerControl::Paused));
        QVERIFY2(window->Session.BehindLiveMs() > paused + 2000, qPrintable(QString::number(paused)));
        window->mnuTimeShiftPause->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QCOMPARE(window->mnuTimeShiftPause->text(), QStringLiteral("Pause"));
        QVERIFY(window->mnuForward30->isEnabled());
        // Less than 30 s behind, forward is live.
        window->mnuForward30->trigger();
        QVERIFY(!window->Session.BehindLive());
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        window->mnuBack30->trigger();
        QVERIFY(window->Session.BehindLive());
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        window->mnuLive->trigger();
        QVERIFY(!window->Session.BehindLive());
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);

        window->mnuBack30->trigger();
        window->PicPlay_Click();
        QVERIFY(!window->Session.BehindLive());
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY(!QFile::exists(firstBuffer));
        QVERIFY(window->WM->player().timeShiftFile() != firstBuffer);
        window->mnuTimeShiftPause->trigger();
        window->PicStop_Click();
        QCOMPARE(trayCaptions(), resting);
        QCOMPARE(env->boxes.size(), 0);
    }

    // The View menu holds the time-shift items with or without a tray, and how far back the buffer
    // reaches: the choice is kept, and the next station's buffer is made that long.
    void viewMenuChoosesHowLongTheBufferReaches() {
        QVERIFY(radioRuns());
        load({{"Tone Radio", radio}});
        const auto captions = [this] {
            QStringList texts;
            for (QAction *item : window->mnuTimeShift->actions())
                texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
            return texts;
        };
        QCOMPARE(captions(), (QStringList{"Pause", "Back 30 s", "Forward 30 s", "Live", "-", "Keep 30 Minutes",
                                          "Keep 1 Hour", "Keep 2 Hours", "Keep 4 Hours"}));
        QVERIFY(!window->mnuTimeShiftPause->isEnabled());
        QVERIFY(window->mnuTimeShift->actions().at(5)->isChecked());
        window->mnuTimeShift->actions().at(8)->trigger();
        QCOMPARE(common::GetSetting(common::kApplication, "TimeShift", "Minutes"), QStringLiteral("240"));

        window.reset();
        window.load(env->programFolder());
        window->Form_Load();
        QVERIFY(window->mnuTimeShift->actions().at(8)->isChecked());
        const auto bufferCapacity = [this] {
            window->PicPlay_Click();
            [&] { QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000); }();
            const std::optional<platform::stream::StationStream> stream =
                window->Session.Media().stationStream();
            return stream ? stream->buffer->capacity() : qint64(-1);
        };
        const qint64 fourHours = bufferCapacity();
        QVERIFY(window->mnuTimeShiftPause->isEnabled());
        window->mnuTimeShift->actions().at(6)->trigger();
        QCOMPARE(window->Session.TimeShiftMinutes(), 60);
        const qint64 oneHour = bufferCapacity();
        QVERIFY(oneHour > 0);
        QCOMPARE(fourHours, 4 * oneHour);
        window->PicStop_Click();
    }

    // A cache folder that cannot be made, and a disk that fills while the station is paused: one
    // message, and the station plays on live without time shift (the pause goes on live).
    void stationPlaysLiveWithoutADiskForItsBuffer_data() {
        QTest::addColumn<bool>("fills");
        QTest::newRow("cache folder cannot be made") << false;
        QTest::newRow("disk fills during a pause") << true;
    }
    void stationPlaysLiveWithoutADiskForItsBuffer() {
        QFETCH(bool, fills);
        QVERIFY(radioRuns());
        load({{"Tone Radio", radio}});
        SinkRecorder sink;
        QVERIFY2(sink.error().isEmpty(), qPrintable(sink.error()));
        const QString folder = env->cacheHome() + "/Tunelark";
        if (fills) {
            // A small tmpfs (needs root, as under the test command) that the stream fills in seconds.
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", folder}), 0);
        } else {
            QFile blocker(env->cacheHome()); // a file where the cache folder would be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const auto unmount = qScopeGuard([&] {
            if (!fills)
                return;
            window.reset(); // its buffer's file
            QProcess::execute("umount", {folder});
        });
        window->PicPlay_Click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        if (fills) {
            QVERIFY(window->Session.CanTimeShift());
            window->Session.Pause();
            QCOMPARE(window->WM->playState(), int(MediaPlayerControl::Paused));
        }
        QTRY_COMPARE_WITH_TIMEOUT(timeShiftMessages(), 1, 30000);
        QVERIFY(!window->Session.CanTimeShift());
        if (fills) {
            QCOMPARE(window->WM->playState(), int(MediaPlayerControl::Paused));
            QVERIFY(window->Session.BehindLive());
            window->Session.GoOn();
            QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
            QVERIFY(!window->Session.BehindLive());
        }
        sink.clear();
        QVERIFY2(sink.waitForSound(5000), "the station is not heard without its buffer");
        window->Session.Pause();
        QVERIFY(window->IsPlaying());
        QCOMPARE(trayCaptions(), (QStringList{"Open", "Stop", "Sleep Timer", "Alarm", "-", "Close"}));
        if (!fills) {
            // Once: the next station's buffer fails the same way unsaid.
            window->PicPlay_Click();
            QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
            QTest::qWait(1000);
        }
        QCOMPARE(timeShiftMessages(), 1);
        QCOMPARE(env->boxes.size(), 1);
        window->PicStop_Click();
    }

    void unavailableStationIsReportedOnce_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("closed port") << QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort());
        QTest::newRow("never answers") << QString();
        QTest::newRow("a camera") << QStringLiteral("v4l2:///dev/video0");
    }
    void unavailableStationIsReportedOnce() {
        QFETCH(QString, address);
        if (address.isEmpty())
            address = silent->url("/silent").toString();
        load(
            {{"Broken", address}, {"Also broken", QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort())}});
        window->PicPlay_Click();
        QTRY_COMPARE_WITH_TIMEOUT(unavailableMessages(), 1, 10000);
        QVERIFY(!window->Session.StationPlaying());
        QCOMPARE(window->WM->Error().errorCount(), 0);

        // Another failing station brings its own message, and none more for the first.
        window->PicStop_Click();
        window->LstStations->setCurrentRow(1);
        window->PicPlay_Click();
        QTRY_COMPARE_WITH_TIMEOUT(unavailableMessages(), 2, 10000);
        QTest::qWait(500);
        QCOMPARE(unavailableMessages(), 2);
    }

    void playWithNoStationSelectedSaysSo() {
        load({{"Tone Radio", radio}});
        window->LstStations->setCurrentRow(-1);
        window->PicPlay_Click();
        QCOMPARE(env->boxes.size(), 1);
        QCOMPARE(env->boxes[0].text, QStringLiteral("Subscript out of range"));
        QCOMPARE(env->boxes[0].icon, ui::Icon::Critical);
        QVERIFY(window->Session.StationPlaying());
        QVERIFY(!window->Session.ClipPlayed);
    }

    void volumeBarToggleFollowsTheSetting() {
        load({{"Tone Radio", radio}});
        QCOMPARE(window->WM->height(), 184); // hidden for a fresh user
        QCOMPARE(window->mnuShowVol->text(), QStringLiteral("Show"));
        window->mnuShowVol->trigger();
        QCOMPARE(window->WM->height(), 140);
        QCOMPARE(window->mnuShowVol->text(), QStringLiteral("Hide"));
        QCOMPARE(common::GetSetting(common::kApplication, "VolumeControl", "Show"), QStringLiteral("1"));
        window->mnuShowVol->trigger();
        QCOMPARE(window->WM->height(), 184);
        QCOMPARE(window->mnuShowVol->text(), QStringLiteral("Show"));
        QCOMPARE(common::GetSetting(common::kApplication, "VolumeControl", "Show"), QStringLiteral("0"));

        common::SaveSetting(common::kApplication, "VolumeControl", "Show", "1");
        FrmFM reloaded(env->programFolder(), window->Session); // as a reload makes it
        reloaded.Form_Load();
        QCOMPARE(reloaded.WM->height(), 140);
    }

    void rightClickOverTheVideoOpensTheViewMenu() {
        load({{"Tone Radio", radio}});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->WM_MouseDown(1);
        QVERIFY(!window->mnuView->isVisible());
        window->WM_MouseDown(2);
        QTRY_VERIFY(window->mnuView->isVisible());
        QStringList captions;
        for (QAction *item : window->mnuView->actions())
            captions.append(item->text());
        QCOMPARE(captions, (QStringList{"Video Size", "Volume Control", "Time Shift", "Sound…", "Song History",
                                        "Song Notifications", "Find Stations…", "Scheduled Recordings…", "",
                                        "Play Last Station at Start", "Start in Tray", "Sleep Timer", "Alarm"}));
        window->mnuView->hide();
    }

    void enlargedViewTakesTheStreamAndGivesItBack() {
        QVERIFY(radioRuns());
        load({{"Tone Radio", radio}});
        window->PicPlay_Click();
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->playState(), 3, 15000);
        bool checked = false;
        QTimer::singleShot(0, this, [&] {
            FrmBig *view = nullptr;
            QTRY_VERIFY((view = qobject_cast<FrmBig *>(QApplication::activeModalWidget())));
            auto *bigControl = view->WM;
            QCOMPARE(bigControl->URL(), radio);
            QCOMPARE(bigControl->volume(), 50);
            QTRY_COMPARE_WITH_TIMEOUT(bigControl->playState(), 3, 15000);
            QVERIFY(window->WM->playState() != 3);
            checked = true;
            view->close();
        });
        window->mnu200_Click();
        QVERIFY(checked);
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->playState(), 3, 15000);
    }
};

QTEST_MAIN(PlaybackTest)
#include "tst_playback.moc"
