// The installed programs as a normal user meets them: run by installed-for-a-user-test.sh as a user made
// for the test, on the program folder TUNELARK_INSTALLED_PREFIX/lib/tunelark that the user cannot
// change. Stations (by hand and by its online update) and tunelark-cli add stations the player then lists, a
// skin in the user's own skin folder is listed and loads, and a recording lands in the user's music folder.

#include "common/settings-store.h"
#include "common/user-data.h"
#include "platform/media/media-player-control.h"
#include "platform/ui/message-box.h"
#include "player/window/FrmFM.h"
#include "player/window/picture-box.h"
#include "stations/FrmNew.h"
#include "stations/frmStations.h"
#include "tests/support/http-test-server.h"
#include "tests/support/test-player-window.h"

#include <QProcess>
#include <QtTest>

namespace {

// Copies only the files directly inside from, not its subfolders, and creates to with any missing
// parents. The first failed copy returns false, and since QFile::copy does not overwrite, an
// existing file at the target also fails.
bool CopyFolder(const QString &from, const QString &to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(entry.filePath(), to + '/' + entry.fileName()))
            return false;
    return true;
}

} // namespace

class InstalledForUserTest : public QObject {
    Q_OBJECT
private:
    // The installation root comes from the calling script; it is empty when unset, which
    // initTestCase rejects.
    const QString prefix = qEnvironmentVariable("TUNELARK_INSTALLED_PREFIX");
    const QString programFolder = prefix + "/lib/tunelark";
    // Every message box the code under test would show is recorded here and answered with answer,
    // so no dialog waits for a person.
    QList<ui::BoxRequest> boxes;
    // cleanup resets this to No so that a Yes set by one test cannot answer another test's
    // questions.
    ui::Answer answer = ui::Answer::No;
    TestPlayerWindow player;

    // A fresh player is loaded each time, so it reads the station list and skins as the earlier
    // steps left them.
    void startPlayer() {
        player.load(programFolder);
        player->Form_Load();
    }
    QStringList listed(const QListWidget *list) const {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
    // Runs the installed command-line tool on the station file in the read-only program folder. It
    // succeeds only if the tool finishes within 30 seconds, exits normally and returns 0.
    bool addWithTheTool(const QString &name, const QString &address) {
        QProcess tool;
        tool.start(prefix + "/bin/tunelark-cli",
                   {"stations", "add", programFolder + "/Player.dll", name, address});
        return tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit &&
               tool.exitCode() == 0;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!prefix.isEmpty(), "TUNELARK_INSTALLED_PREFIX names the installation");
        QVERIFY2(!QFileInfo(programFolder).isWritable(), "the program folder must be read-only");
        // Message boxes are captured instead of shown, and any attempt to end the program fails
        // the test with its exit code.
        ui::InstallMessageBoxHandler([this](const ui::BoxRequest &request) {
            boxes.append(request);
            return answer;
        });
        ui::InstallEndProgramHandler([](int code) { QFAIL(qPrintable(QString("ended with %1").arg(code))); });
    }
    void cleanup() {
        player.reset();
        boxes.clear();
        answer = ui::Answer::No;
    }

    // Return in the name field confirms and closes the dialog. Because the program folder is
    // read-only, the station list path must resolve to the user's data folder, and a newly started
    // player lists the installed stations followed by the new one.
    void stationAddedInStationsShowsInThePlayer() {
        frmStations stations(programFolder);
        stations.Form_Load();
        const QStringList installed = listed(stations.LstStations);
        QVERIFY(!installed.isEmpty());
        FrmNew dialog(stations);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.TxtURL->setText("http://127.0.0.1:9/stations-radio");
        dialog.TxtName->setText("Stations Radio");
        QTest::keyClick(dialog.TxtName, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(common::StationListPath(programFolder), common::UserDataFolder() + "/Player.dll");
        startPlayer();
        QCOMPARE(listed(player->LstStations), installed + QStringList{"Stations Radio"});
    }

    // This depends on the previous slot having run first, as QtTest runs slots in declaration
    // order: the last two entries must be the dialog's station, then the tool's.
    void stationAddedByTheToolShowsInThePlayer() {
        QVERIFY(addWithTheTool("Tool Radio", "http://127.0.0.1:9/tool-radio"));
        startPlayer();
        const QStringList stations = listed(player->LstStations);
        QCOMPARE(stations.mid(stations.size() - 2), (QStringList{"Stations Radio", "Tool Radio"}));
    }

    // The downloaded list's work file goes to the user's data folder too, and away again.
    void onlineUpdateReachesThePlayer() {
        frmStations stations(programFolder);
        stations.Form_Load();
        common::StationList published = stations.CurrentStations();
        published.append(common::Station{"Update Radio", "http://127.0.0.1:9/update-radio"});
        HttpTestServer server;
        // The served list is the current one plus a single station, so the update must report
        // exactly one new station.
        server.route("/FM/Player.dll", {200, common::FormatStationFile(published)});
        qputenv("TUNELARK_UPDATE_URL", server.url("/FM/Player.dll").toEncoded());
        answer = ui::Answer::Yes;
        stations.CmdLive_Click();
        QCOMPARE(boxes.size(), 2); // the question, then the outcome
        QCOMPARE(boxes[1].text, "Successfully created the new stations file.\r\n\r\n1 new station(s) added.");
        QVERIFY(!QFileInfo::exists(common::UserDataFolder() + "/Update.dll"));
        startPlayer();
        QCOMPARE(listed(player->LstStations).last(), QStringLiteral("Update Radio"));
    }

    void skinInTheUserFolderIsListedAndLoads() {
        // A shipped skin is copied under a new name into the user's skin folder; the list must
        // show it together with shipped skins such as Fern Valley.
        const QString skin = common::UserDataFolder() + "/Skins/My Own Skin";
        QVERIFY(CopyFolder(programFolder + "/Skins/Harbour Night", skin));
        startPlayer();
        player->BuildSettingsPanel();
        QVERIFY(listed(player->LstSkins).contains("My Own Skin"));
        QVERIFY(listed(player->LstSkins).contains("Fern Valley"));
        player->LoadSkin("My Own Skin");
        // Loading the user's skin must show no message box, select it in the list, show its main
        // image at that image's size and store its colors in the settings.
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(player->LstSkins->currentItem()->text(), QStringLiteral("My Own Skin"));
        QCOMPARE(player->BackPic->picture().size(), QImage(skin + "/Main.bmp").size());
        QVERIFY(!common::GetSetting(common::kApplication, "Skin", "BackColor").isEmpty());
    }

    void recordingLandsInTheMusicFolder() {
        // A streaming server started by the test command; the station added for it by the tool is
        // last in the list, which is why the last row is selected.
        const QString radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server the test command starts");
        QVERIFY(addWithTheTool("Tone Radio", radio));
        startPlayer();
        player->LstStations->setCurrentRow(player->LstStations->count() - 1);
        player->PicPlay_Click();
        // Waits up to 15 seconds for the session to report the station playing and the media
        // player's state to be 3.
        QTRY_VERIFY_WITH_TIMEOUT(player->Session.StationPlaying() && player->WM->playState() == 3, 15000);
        // PicRecord_Click returns only after recording stops, so the stop is queued on a timer
        // beforehand and fires two seconds into the recording.
        QTimer::singleShot(2000, player.get(), [this] { player->PicRecordStop_Click(); });
        player->PicRecord_Click(); // returns once stopped and converted
        // Exactly one file matching the recorded-name pattern, larger than 10000 bytes, must
        // appear in a subfolder of the XDG music folder, and the last message box must report
        // success.
        const QString music = qEnvironmentVariable("XDG_MUSIC_DIR") + "/Tunelark";
        const QStringList made = QDir(music).entryList({"Recorded_*.mp3"}, QDir::Files);
        QCOMPARE(made.size(), 1);
        QVERIFY(QFileInfo(music + '/' + made[0]).size() > 10000);
        QVERIFY(!boxes.isEmpty());
        QVERIFY2(boxes.last().text.startsWith("MP3 File created successfully."),
                 qPrintable(boxes.last().text));
    }
};

QTEST_MAIN(InstalledForUserTest)
#include "tst_installed_for_user.moc"
