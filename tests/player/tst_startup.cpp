// The player's load sequence against a real program folder and settings file.

#include "common/settings-store.h"
#include "common/station-codec.h"
#include "player/recording/record-settings.h"
#include "player/window/FrmFM.h"
#include "tests/support/test-environment.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

using common::kApplication;

namespace {

// Builds one station entry as the file holds it: name and address joined by " ==> ", passed
// through common::EncodeLine, narrowed to Latin-1 and ended by two CRLF pairs. The tests compare
// the loaded names and addresses with the plain text given here.
QByteArray StationLine(const QString &name, const QString &address) {
    return common::EncodeLine(name + QStringLiteral(" ==> ") + address).toLatin1() + "\r\n\r\n";
}

// Opening of the missing-file message. The test appends the program folder, a slash, the missing
// name and a fixed note, all with CRLF breaks, so every character must match the box's text.
const QString kMissingPrefix =
    QStringLiteral("One of the files needed to run this application was not found.\r\n"
                   "Please make sure the below file is present at the location.\r\n");

} // namespace

// Each case makes a fresh TestEnvironment, whose env.boxes collects the message boxes shown and
// whose env.endedWith holds the end code if the program ended. The window is constructed directly
// and Form_Load is called on it without showing it.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Puts the recording globals back to 7 and "48000" before each case, so values that one case's
    // Form_Load leaves (the "no such button" row leaves 8) do not carry into the next. The default
    // rows compare against these same numbers.
    void init() {
        player::RecordSettingID = 7;
        player::RecordSettingValue = QStringLiteral("48000");
    }

    // A file removed alone names itself. With several removed, the one named is the earliest in
    // `all`: Encoder.dll, Player.dll and Skin.dll missing give Player.dll, because it comes before
    // the other two in the list. With all of them missing, the box names lame_enc.dll.
    void missingCompanionFileNamesOnlyTheFirst_data() {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("named");
        // The order here is the order the check is expected to follow; the multi-file rows rely on
        // it.
        const QStringList all{"lame_enc.dll", "Tunelark.dll", "Process.dll", "Player.dll",
                              "Stations",     "Skin.dll",     "Encoder.dll"};
        for (const QString &name : all)
            QTest::newRow(qPrintable(name)) << QStringList{name} << name;
        QTest::newRow("several missing")
            << QStringList{"Encoder.dll", "Player.dll", "Skin.dll"} << QStringLiteral("Player.dll");
        QTest::newRow("all missing") << all << QStringLiteral("lame_enc.dll");
    }
    void missingCompanionFileNamesOnlyTheFirst() {
        QFETCH(QStringList, removed);
        QFETCH(QString, named);
        TestEnvironment env;
        // A valid Player.dll is written first, so that when Player.dll is not in `removed` the
        // only fault is the removed file.
        env.writeFile("Player.dll", StationLine("One", "http://127.0.0.1:9/one"));
        for (const QString &name : removed)
            env.removeFile(name);
        // Declared before the window, so it is destroyed after it and outlives the window that
        // holds it.
        session::ListeningSession listening;
        FrmFM window(env.programFolder(), listening);
        window.Form_Load();

        // Exactly one box: only the first missing file is reported, then the load stops with a
        // code in endedWith.
        QCOMPARE(env.boxes.size(), 1);
        QCOMPARE(
            env.boxes[0].text,
            kMissingPrefix + env.programFolder() + "/" + named +
                "\r\n\r\nNote : If you are running this application directly from a zip file then please "
                "extract all the files to a folder on your hard disk and then run the Tunelark.exe file "
                "from that folder.");
        QCOMPARE(env.boxes[0].icon, ui::Icon::Exclamation);
        QCOMPARE(env.boxes[0].title, QStringLiteral("Ravelto's Online Radio"));
        QVERIFY(env.endedWith.has_value());
        QCOMPARE(window.LstStations->count(), 0); // nothing after the check runs
    }

    // A directory standing at Skin.dll's path counts as missing. The box names it, followed by the
    // CRLF that closes the path line.
    void aFolderIsNotACompanionFile() {
        TestEnvironment env;
        env.removeFile("Skin.dll");
        QDir().mkpath(env.path("Skin.dll"));
        session::ListeningSession listening;
        FrmFM window(env.programFolder(), listening);
        window.Form_Load();
        QCOMPARE(env.boxes.size(), 1);
        QVERIFY(env.boxes[0].text.contains(env.programFolder() + "/Skin.dll\r\n"));
    }

    // No settings are written beforehand. Form_Load records the program folder under
    // Install/Location, shows no box and does not end. The first station is selected, and the
    // counter reads "1 of 1".
    void freshUserGetsTheDefaults() {
        TestEnvironment env;
        env.writeFile("Player.dll", StationLine("One", "http://127.0.0.1:9/one"));
        session::ListeningSession listening;
        FrmFM window(env.programFolder(), listening);
        window.Form_Load();

        QVERIFY(env.boxes.isEmpty());
        QVERIFY(!env.endedWith);
        QCOMPARE(common::GetSetting(kApplication, "Install", "Location"), env.programFolder());
        // The settings panel is built explicitly before ChkNews and OptSampleRate are read.
        window.BuildSettingsPanel();
        QVERIFY(!window.ChkNews->isChecked());
        QCOMPARE(player::RecordSettingID, 7);
        QCOMPARE(player::RecordSettingValue, QStringLiteral("48000"));
        QVERIFY(window.OptSampleRate[7]->isChecked());
        QCOMPARE(window.LstStations->currentRow(), 0);
        QCOMPARE(window.LblCnt->text(), QStringLiteral("1 of 1"));
    }

    // Only the exact string "1" turns news on. "1 " with a trailing blank is off, whereas the
    // recording values below are trimmed.
    void newsFlagMustBeExactlyOne_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("trailing blank") << "1 " << false;
        QTest::newRow("0") << "0" << false;
    }
    void newsFlagMustBeExactlyOne() {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        TestEnvironment env;
        env.writeFile("Player.dll", StationLine("One", "http://127.0.0.1:9/one"));
        common::SaveSetting(kApplication, "News", "Show", stored);
        session::ListeningSession listening;
        FrmFM window(env.programFolder(), listening);
        window.Form_Load();
        window.BuildSettingsPanel();
        QCOMPARE(window.ChkNews->isChecked(), on);
    }

    // SettingID is trimmed and rounded half to even, so 2.5 gives 2 and 3.5 gives 4. An empty or
    // blank value, or an empty id, falls back silently to 7 and "48000". An empty id resets the
    // value too, even when the value is valid.
    void recordingRateIsRestored_data() {
        QTest::addColumn<QString>("settingId");
        QTest::addColumn<QString>("settingValue");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("stored") << "3"
                                << "22050" << 3 << "22050"
                                << "";
        QTest::newRow("blanks trimmed") << " 6 "
                                        << " 44100 " << 6 << "44100"
                                        << "";
        QTest::newRow("half to even down") << "2.5"
                                           << "16000" << 2 << "16000"
                                           << "";
        QTest::newRow("half to even up") << "3.5"
                                         << "24000" << 4 << "24000"
                                         << "";
        QTest::newRow("value empty") << "3"
                                     << "" << 7 << "48000"
                                     << "";
        QTest::newRow("value blank") << "3"
                                     << "   " << 7 << "48000"
                                     << "";
        QTest::newRow("id empty") << ""
                                  << "44100" << 7 << "48000"
                                  << "";
        // A non-numeric id and an id of 40000 both fall back to the defaults, but each one also
        // shows a Critical box with the error text.
        QTest::newRow("id not a number") << "abc"
                                         << "44100" << 7 << "48000"
                                         << "Type mismatch";
        QTest::newRow("id past 16 bits") << "40000"
                                         << "44100" << 7 << "48000"
                                         << "Overflow";
        // Id 8 is accepted, so 8 and 44100 stay in the globals. There is no sample-rate button 8,
        // however, and the box reports that.
        QTest::newRow("no such button") << "8"
                                        << "44100" << 8 << "44100"
                                        << "Control array element '8' doesn't exist";
    }
    // Rows without an error expect no box and the button at the restored id checked. Rows with an
    // error expect exactly one Critical box whose text is the error.
    void recordingRateIsRestored() {
        QFETCH(QString, settingId);
        QFETCH(QString, settingValue);
        QFETCH(int, id);
        QFETCH(QString, value);
        QFETCH(QString, error);
        TestEnvironment env;
        env.writeFile("Player.dll", StationLine("One", "http://127.0.0.1:9/one"));
        // Saved before the window is constructed, so that Form_Load reads them.
        common::SaveSetting(kApplication, "Record", "SettingID", settingId);
        common::SaveSetting(kApplication, "Record", "SettingValue", settingValue);
        session::ListeningSession listening;
        FrmFM window(env.programFolder(), listening);
        window.Form_Load();

        // Cast to int so that QCOMPARE compares two values of the same type.
        QCOMPARE(int(player::RecordSettingID), id);
        QCOMPARE(player::RecordSettingValue, value);
        if (error.isEmpty()) {
            QVERIFY(env.boxes.isEmpty());
            window.BuildSettingsPanel();
            QVERIFY(window.OptSampleRate[id]->isChecked());
        } else {
            QCOMPARE(env.boxes.size(), 1);
            QCOMPARE(env.boxes[0].text, error);
            QCOMPARE(env.boxes[0].icon, ui::Icon::Critical);
        }
    }

    // Good entries are mixed with a damaged line and with an entry named "0" written without
    // blanks round the arrow and ended by a single CRLF. Only three stations load, in file order,
    // with names and addresses still paired. "Mid  Name " keeps its inner double blank but loses
    // the trailing one, and the address loses its surrounding blanks.
    void stationsKeepFileOrderAndPairing() {
        TestEnvironment env;
        env.writeFile("Player.dll", StationLine("Zulu Radio", "http://127.0.0.1:9/zulu") +
                                        "12x45678\r\n" // damaged: not digits
                                        + StationLine("Alpha", "http://127.0.0.1:9/alpha") +
                                        common::EncodeLine("0==>http://127.0.0.1:9/zero").toLatin1() +
                                        "\r\n" + StationLine("Mid  Name ", "  http://127.0.0.1:9/mid  "));
        session::ListeningSession listening;
        FrmFM window(env.programFolder(), listening);
        window.Form_Load();

        QVERIFY(env.boxes.isEmpty());
        QCOMPARE(window.LstStations->count(), 3);
        const QStringList names{window.LstStations->item(0)->text(), window.LstStations->item(1)->text(),
                                window.LstStations->item(2)->text()};
        QCOMPARE(names, (QStringList{"Zulu Radio", "Alpha", "Mid  Name"}));
        QCOMPARE(window.StationURLs, (QStringList{"http://127.0.0.1:9/zulu", "http://127.0.0.1:9/alpha",
                                                  "http://127.0.0.1:9/mid"}));
        QCOMPARE(window.LblCnt->text(), QStringLiteral("1 of 3"));
    }

    // An empty file and a file of damaged lines only both count as having no station.
    void noValidStationLoadsTheBuiltInList_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("only damaged lines") << QByteArray("abc\r\n12\r\n99999999\r\n");
    }
    // With no station, one Information box appears and the built-in list is loaded: 31 names but
    // 35 address slots, with slots 31 to 34 empty.
    void noValidStationLoadsTheBuiltInList() {
        QFETCH(QByteArray, content);
        TestEnvironment env;
        env.writeFile("Player.dll", content);
        session::ListeningSession listening;
        FrmFM window(env.programFolder(), listening);
        window.Form_Load();

        QCOMPARE(env.boxes.size(), 1);
        QCOMPARE(env.boxes[0].text, QStringLiteral("Player.dll file not found or is Corrupted.\r\n"
                                                   "Default Radio Stations will be loaded."));
        QCOMPARE(env.boxes[0].icon, ui::Icon::Information);
        QCOMPARE(window.LstStations->count(), 31);
        QCOMPARE(window.LstStations->item(0)->text(), QStringLiteral("RadioTarana-NewZealand"));
        QCOMPARE(window.LstStations->item(30)->text(), QStringLiteral("Gujarati Radio - Australia"));
        QCOMPARE(window.StationURLs.size(), 35);
        // Built-in addresses repeat: slot 19 equals slot 16, and slot 20 equals slot 9.
        QCOMPARE(window.StationURLs[19], window.StationURLs[16]);
        QCOMPARE(window.StationURLs[20], window.StationURLs[9]);
        for (int i = 31; i < 35; ++i)
            QVERIFY(window.StationURLs[i].isEmpty());
        QCOMPARE(window.LblCnt->text(), QStringLiteral("1 of 31"));
        QVERIFY(window.LstStations->item(0)->isSelected());
        // The built-in list is never written to the file.
        QFile file(env.path("Player.dll"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
