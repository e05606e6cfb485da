// Recording the station's songs from the main window: the mode's choice on the settings panel (saved,
// restored, apart from the rate), Record's rule for a station that is not playing, and Record, the help
// line and Stop Recording, Stop and the settings' reload with the player playing the local radio server:
// the song heard saved from its first byte over the player's one connection, and the recording going
// on when the station plays again after a stop.

#include "common/settings-store.h"
#include "common/station-file.h"
#include "platform/media/media-player-control.h"
#include "platform/media/media-player.h"
#include "player/recording/id3v2-tag.h"
#include "player/window/FrmFM.h"
#include "player/window/picture-box.h"
#include "tests/player/recording/media-probe.h"
#include "tests/support/http-test-server.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using common::GetSetting;
using common::kApplication;

class SongRecordingWindowTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    void load() {
        common::WriteStationFile(env->path("Player.dll"),
                                 {{"Tone Radio", qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL")}});
        window.load(env->programFolder());
        window->Form_Load();
        window->BuildSettingsPanel(); // the mode is chosen there
    }
    // Plays the local radio server with the per-song mode chosen.
    bool playInSongMode() {
        load();
        window->OptRecordSongs->setChecked(true);
        window->PicPlay_Click();
        return QTest::qWaitFor([this] { return window->WM->playState() == 3; }, 15000);
    }
    QString songFolder(const QString &station = QStringLiteral("Tone Radio")) const {
        return env->path(QStringLiteral("Recorded_") + station + u'_' +
                         QDate::currentDate().toString(QStringLiteral("ddMMyy")));
    }
    // Each file of `folder` with its size.
    static QMap<QString, qint64> Sizes(const QString &folder) {
        QMap<QString, qint64> sizes;
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files))
            sizes.insert(file.fileName(), file.size());
        return sizes;
    }
    // Records until the first song's file has some sound, checking the window meanwhile.
    void recordAWhile() {
        window->PicRecord_Click(); // returns at once in this mode
        QCOMPARE(window->Tag, QStringLiteral("RecordStarted"));
        QVERIFY(window->PicRecordStop->isVisibleTo(window.get()));
        QVERIFY(!window->PicRecord->isVisibleTo(window.get()));
        static const QRegularExpression progress(QStringLiteral(
            "^Recording\\.\\.\\.\\.\\. \\[Tone Radio: 01 .+ \\(partial\\)\\.mp3 : [1-9]\\d* KB\\]$"));
        QVERIFY2(
            QTest::qWaitFor([&] { return progress.match(window->LblMessage->text()).hasMatch(); }, 15000),
            qPrintable(window->LblMessage->text()));
    }
    // After the stop: one partial song in the station's folder, the box that says where, the window at rest.
    void checkStopped() {
        const QStringList songs = QDir(songFolder()).entryList(QDir::Files);
        QCOMPARE(songs.size(), 1);
        QVERIFY2(songs.first().startsWith(QStringLiteral("01 ")) &&
                     songs.first().endsWith(QStringLiteral(" (partial).mp3")),
                 qPrintable(songs.first()));
        QVERIFY(QFileInfo(songFolder() + u'/' + songs.first()).size() > 10000);
        QCOMPARE(env->boxes.size(), 1);
        QCOMPARE(env->boxes[0].text, QStringLiteral("The songs are saved in the folder:\r\n") + songFolder());
        QCOMPARE(env->boxes[0].icon, ui::Icon::Information);
        QVERIFY(window->Tag.isEmpty());
        QVERIFY(window->PicRecord->isVisibleTo(window.get()));
        QCOMPARE(window->LblMessage->text(), FrmFM::kCreditCaption);
    }

private slots:
    void init() {
        env = std::make_unique<TestEnvironment>();
        qputenv("TUNELARK_NEWS_URL", "http://127.0.0.1:9/includes/tick.htm");
    }
    void cleanup() {
        window.reset();
        env.reset();
    }

    void modeIsSavedApartFromTheRate() {
        load();
        QVERIFY(window->OptRecordCard->isChecked()); // the default
        window->OptSampleRate[3]->setChecked(true);
        window->OptRecordSongs->setChecked(true);
        QVERIFY(window->OptSampleRate[3]->isChecked());
        QVERIFY(!window->OptRecordCard->isChecked());
        window->PicOK_Click();
        QCOMPARE(GetSetting(kApplication, "Record", "Mode"), QStringLiteral("Songs"));
        QCOMPARE(GetSetting(kApplication, "Record", "SettingID"), QStringLiteral("3"));
        load();
        QVERIFY(window->OptRecordSongs->isChecked());
        QVERIFY(window->OptSampleRate[3]->isChecked());
        window->OptRecordCard->setChecked(true);
        window->PicOK_Click();
        QCOMPARE(GetSetting(kApplication, "Record", "Mode"), QStringLiteral("Card"));
        common::SaveSetting(kApplication, "Record", "Mode", "something else");
        load();
        QVERIFY(window->OptRecordCard->isChecked());
    }

    void recordNeedsAPlayingStation() {
        load();
        window->OptRecordSongs->setChecked(true);
        window->PicRecord_Click();
        QCOMPARE(env->boxes.size(), 1);
        QCOMPARE(env->boxes[0].text,
                 QStringLiteral("Please click on the Play button first to start playing the "
                                "Radio\r\nand then click the Record button."));
        QVERIFY(window->Tag.isEmpty());
        QVERIFY(window->PicRecord->isVisibleTo(window.get()));
    }

    void stopRecordingSavesTheSongs() {
        QVERIFY(playInSongMode());
        recordAWhile();
        window->PicRecordStop_Click();
        checkStopped();
        QVERIFY(window->Session.StationPlaying()); // playback goes on
    }

    void stopEndsPlaybackAndTheRecording() {
        QVERIFY(playInSongMode());
        recordAWhile();
        window->PicStop_Click();
        checkStopped();
        QVERIFY(!window->Session.StationPlaying());
    }

    // A request from outside (a logout, `kill`) saves the songs as the Close button does, without the
    // box that says where: no one may be there to answer it.
    void stopRequestSavesTheSongsWithoutABox() {
        QVERIFY(playInSongMode());
        recordAWhile();
        window->EndOnRequest();
        QCOMPARE(env->endedWith, std::optional<int>(0));
        const QStringList songs = QDir(songFolder()).entryList(QDir::Files);
        QCOMPARE(songs.size(), 1);
        QVERIFY2(songs.first().endsWith(QStringLiteral(" (partial).mp3")), qPrintable(songs.first()));
        QVERIFY(env->boxes.isEmpty());
    }

    // The listener switches station while the songs are recorded: the recording follows what is heard.
    // The first station's last file is closed, marked partial, and grows no more; the second station's
    // songs go into its own folder; the end names both folders.
    void switchingStationGoesOnInTheNewStationsFolder() {
        IcecastSource other(QStringLiteral("/other.mp3"));
        const QString error = other.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        common::WriteStationFile(env->path("Player.dll"),
                                 {{"Tone Radio", qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL")},
                                  {"Other Radio", other.url()}});
        window.load(env->programFolder());
        window->Form_Load();
        window->BuildSettingsPanel(); // the mode is chosen there
        window->OptRecordSongs->setChecked(true);
        window->PicPlay_Click();
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->playState(), 3, 15000);
        recordAWhile();

        window->LstStations->setCurrentRow(1);
        window->PicPlay_Click();
        QCOMPARE(window->Tag, QStringLiteral("RecordStarted"));
        static const QRegularExpression progress(
            QStringLiteral("^Recording\\.\\.\\.\\.\\. \\[Other Radio: 01 .+ : [1-9]\\d* KB\\]$"));
        QVERIFY2(
            QTest::qWaitFor([&] { return progress.match(window->LblMessage->text()).hasMatch(); }, 15000),
            qPrintable(window->LblMessage->text()));
        const QMap<QString, qint64> first = Sizes(songFolder());
        QCOMPARE(first.size(), 1);
        QVERIFY2(first.firstKey().endsWith(QStringLiteral(" (partial).mp3")), qPrintable(first.firstKey()));
        QTest::qWait(1500);
        QCOMPARE(Sizes(songFolder()), first); // the first station is no longer recorded
        window->PicRecordStop_Click();
        const QStringList second = QDir(songFolder("Other Radio")).entryList(QDir::Files);
        QCOMPARE(second.size(), 1);
        QVERIFY(QFileInfo(songFolder("Other Radio") + u'/' + second.first()).size() > 10000);
        QCOMPARE(env->boxes.size(), 1);
        QCOMPARE(env->boxes[0].text, QStringLiteral("The songs are saved in the folders:\r\n") +
                                         songFolder() + QStringLiteral("\r\n") + songFolder("Other Radio"));
    }

    // Record 20 s after the station named the song heard: the song is saved whole, from the byte after
    // the metadata block that named it (the player's one connection began at the buffer's first byte,
    // and Icecast sends a block every 16000 audio bytes), exactly as the stream holds it, and the
    // server counts one listener all the while the player plays and records.
    void recordsTheSongHeardFromItsStartOverOneConnection() {
        const QString mount = QStringLiteral("/one.mp3");
        IcecastSource station(mount);
        const QString error = station.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(SetIcecastTitle(QStringLiteral("Artist - Before"), mount).isEmpty());
        common::WriteStationFile(env->path("Player.dll"), {{"One Radio", station.url()}});
        window.load(env->programFolder());
        window->Form_Load();
        window->BuildSettingsPanel(); // the mode is chosen there
        window->OptRecordSongs->setChecked(true);
        window->PicPlay_Click();
        QTRY_COMPARE_WITH_TIMEOUT(window->WM->playState(), 3, 15000);
        QList<int> listeners;
        const auto countListeners = [&](const std::function<bool()> &until, int ms) {
            QElapsedTimer clock;
            clock.start();
            while (!until() && !clock.hasExpired(ms)) {
                listeners << IcecastListenerCount(mount);
                QTest::qWait(250);
            }
            return until();
        };
        const auto never = [] { return false; };
        const auto heard = [this](const QString &title) { return window->WM->NowPlaying() == title; };
        QVERIFY(countListeners([&] { return heard(QStringLiteral("Artist - Before")); }, 10000));
        QVERIFY(SetIcecastTitle(QStringLiteral("Artist - The Song"), mount).isEmpty());
        QVERIFY(countListeners([&] { return heard(QStringLiteral("Artist - The Song")); }, 10000));
        countListeners(never, 20000);

        window->PicRecord_Click();
        const QString songFile = QStringLiteral("01 Artist - The Song.mp3");
        QVERIFY2(countListeners([&] { return window->LblMessage->text().contains(songFile); }, 5000),
                 qPrintable(window->LblMessage->text()));
        countListeners(never, 2000);
        QVERIFY(SetIcecastTitle(QStringLiteral("Artist - Next"), mount).isEmpty());
        QVERIFY2(countListeners([&] { return window->LblMessage->text().contains("02 Artist - Next.mp3"); },
                                10000),
                 qPrintable(window->LblMessage->text()));
        window->PicRecordStop_Click();
        const QString nextFile = QStringLiteral("02 Artist - Next (partial).mp3");

        QVERIFY(!listeners.isEmpty());
        QVERIFY2(listeners.count(1) == listeners.size(),
                 qPrintable(QString::number(listeners.count(1)) + u'/' + QString::number(listeners.size())));
        const QString folder = songFolder(QStringLiteral("One Radio"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{songFile, nextFile}));
        const std::optional<platform::stream::StationStream> stream = window->Session.Media().stationStream();
        QVERIFY(stream);
        const platform::stream::TimeShiftBuffer &buffer = *stream->buffer;
        QCOMPARE(buffer.titleMarkAt(0)->title, QStringLiteral("Artist - Before"));
        const auto song = buffer.titleMarkFrom(1);
        const auto next = buffer.titleMarkFrom(song->position + 1);
        QCOMPARE(song->title, QStringLiteral("Artist - The Song"));
        QCOMPARE(next->title, QStringLiteral("Artist - Next"));
        QCOMPARE(song->position % 16000, 0);
        QByteArray audio(next->position - song->position, '\0');
        const std::atomic<bool> cancelled{false};
        for (qint64 at = 0; at < audio.size();) {
            const qint64 got =
                stream->buffer->read(song->position + at, audio.data() + at, audio.size() - at, 0, cancelled);
            QVERIFY(got > 0);
            at += got;
        }
        QFile file(QDir(folder).filePath(songFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == recording::Id3v2Tag(QStringLiteral("The Song"), QStringLiteral("Artist"),
                                                      QStringLiteral("One Radio")) +
                                      audio);
        // At 128 kbit/s: the 20 s before Record and the 2 s after it, at least.
        const std::optional<mediaprobe::Mp3Facts> facts = mediaprobe::Probe(file.fileName());
        QVERIFY(facts);
        QVERIFY2(facts->duration >= 22, qPrintable(QString::number(facts->duration)));
    }

    // Pausing the sound holds what is heard, not the recording: the stream goes on into the song's
    // file as the station sends it.
    void pausingTheSoundGoesOnRecording() {
        QVERIFY(playInSongMode());
        recordAWhile();
        window->WM->controls().pause();
        QCOMPARE(window->WM->playState(), 2);
        const qint64 paused = Sizes(songFolder()).first();
        QTRY_VERIFY_WITH_TIMEOUT(Sizes(songFolder()).first() > paused + 32000, 10000);
        QCOMPARE(window->WM->playState(), 2);
        window->PicRecordStop_Click();
        checkStopped();
    }

    // The player stops (its control's Stop, as the tray's) and plays the station again: the recording
    // waits and goes on in the same file, which has a gap now and is marked partial.
    void recordingGoesOnWhenTheStationPlaysAgain() {
        QVERIFY(playInSongMode());
        recordAWhile();
        window->WM->controls().stop();
        QCOMPARE(window->WM->playState(), 1);
        QTest::qWait(500); // what the stream held when it stopped is saved
        const QMap<QString, qint64> stopped = Sizes(songFolder());
        QCOMPARE(stopped.size(), 1);
        QTest::qWait(1000);
        QCOMPARE(Sizes(songFolder()), stopped);
        window->WM->controls().play();
        QTRY_VERIFY_WITH_TIMEOUT(Sizes(songFolder()).first() > stopped.first() + 16000, 15000);
        window->PicRecordStop_Click();
        checkStopped();
    }

    // Stopped before the station answered: the recording says it made nothing, and makes no folder.
    void stopBeforeTheStationAnswersSaysSo() {
        HttpTestServer silent;
        silent.route("/silent", {200, {}, {}, true});
        common::WriteStationFile(env->path("Player.dll"),
                                 {{"Quiet Radio", silent.url("/silent").toString()}});
        window.load(env->programFolder());
        window->Form_Load();
        window->BuildSettingsPanel(); // the mode is chosen there
        window->OptRecordSongs->setChecked(true);
        window->PicPlay_Click();
        window->PicRecord_Click();
        QTRY_VERIFY(silent.requests.size() >= 1);
        window->PicRecordStop_Click();
        QCOMPARE(env->boxes.size(), 1);
        QCOMPARE(env->boxes[0].text, QStringLiteral("Nothing was recorded, so no file was made."));
        QVERIFY(!QDir(songFolder("Quiet Radio")).exists());
        QVERIFY(window->Tag.isEmpty());
    }

    void savingTheSettingsFinishesTheRecordingThenReloads() {
        QVERIFY(playInSongMode());
        QSignalSpy reload(window.get(), &FrmFM::ReloadRequested);
        recordAWhile();
        window->PicOK_Click();
        QCOMPARE(reload.count(), 1);
        checkStopped();
    }
};

QTEST_MAIN(SongRecordingWindowTest)
#include "tst_song_recording_window.moc"
