// Playlists from the desktop, through real player processes started from a copy of the staged program
// folder under the test command's X server, sound server and radio server: a copy started with a
// playlist while another runs hands it to that copy, which comes to the front from the tray and plays
// the first entry that plays (heard on the null sink), while the new copy ends; a file that is no
// playlist is one message and changes nothing else; a copy that is the first plays what it is given.

#include "common/settings-store.h"
#include "tests/platform/sink-recorder.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void CopyFiles(const QString &from, const QString &to) {
    QDir().mkpath(to);
    QDirIterator files(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + source.mid(from.size());
        if (files.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QVERIFY(QFile::copy(source, target));
    }
}

void WriteFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Whether the main window of the process shows on the screen (xdotool asks the X server); the tray
// icon's small window in the notification area does not count.
bool ShowsWindow(qint64 pid) {
    const auto run = [](const QStringList &arguments) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        xdotool.waitForFinished(5000);
        return QString::fromUtf8(xdotool.readAllStandardOutput());
    };
    const QStringList windows =
        run({"search", "--onlyvisible", "--pid", QString::number(pid)}).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &window : windows) {
        // "Geometry: 723x565"
        static const QRegularExpression size(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
        const QRegularExpressionMatch match = size.match(run({"getwindowgeometry", window}));
        if (match.hasMatch() && match.captured(1).toInt() > 200 && match.captured(2).toInt() > 200)
            return true;
    }
    return false;
}

} // namespace

class OpenPlaylistTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir root;
    QString radio;
    std::vector<std::unique_ptr<QProcess>> running;

    QString folder() const { return root.path() + "/program folder"; }
    QString config() const { return root.path() + "/config"; }
    QString log() const { return root.path() + "/boxes.log"; }
    QString settingsFile() const { return config() + "/Tunelark/Tunelark.ini"; }

    QProcess *start(const QStringList &arguments) {
        auto player = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config());
        environment.insert("XDG_DATA_HOME", root.path() + "/data");
        environment.insert("XDG_CACHE_HOME", root.path() + "/cache");
        environment.insert("TUNELARK_MESSAGE_LOG", log());
        player->setProcessEnvironment(environment);
        // Relative playlist paths are the started copy's, not the running copy's.
        player->setWorkingDirectory(root.path());
        player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player->start(folder() + "/Tunelark", arguments);
        player->waitForStarted();
        running.push_back(std::move(player));
        return running.back().get();
    }

    // Up: the window has loaded (it saves where the program is).
    bool loaded() const {
        QFile settings(settingsFile());
        return settings.open(QIODevice::ReadOnly) && settings.readAll().contains("Location=");
    }

    QStringList boxes() const {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() {
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server of scripts/services/icecast.sh");
        TUNELARK_REQUIRE_SOUND_SERVER();
        CopyFiles(QStringLiteral(TUNELARK_PROGRAM_DIR), folder());
        // No chime at the first Play: what the sink hears is the station.
        WriteFile(folder() + "/Process.dll", QByteArray());
        // The settings the players read, written from here.
        qputenv("XDG_CONFIG_HOME", config().toUtf8());
    }

    void init() {
        QDir(config()).removeRecursively();
        QFile::remove(log());
        common::SaveSetting(common::kApplication, "Message", "Show", "1"); // no recording hint
    }

    void cleanup() {
        for (const auto &player : running) {
            if (player->state() != QProcess::NotRunning) {
                player->terminate();
                if (!player->waitForFinished(10000))
                    player->kill();
                player->waitForFinished(5000);
            }
        }
        running.clear();
    }

    void aSecondCopyHandsItsPlaylistToTheFirst() {
        // The first entry cannot be reached; the second plays.
        WriteFile(root.path() + "/radio list.pls",
                  QStringLiteral("[playlist]\nFile1=http://127.0.0.1:9/gone\n"
                                 "Title1=Gone Radio\nFile2=%1\nTitle2=Tone Radio\n"
                                 "NumberOfEntries=2\nVersion=2\n")
                      .arg(radio)
                      .toUtf8());
        WriteFile(root.path() + "/notes.txt", "Shopping: bread, milk.\n");
        // In the tray at start: the playlist brings the window back to the front.
        common::SaveSetting(common::kApplication, "Start", "Tray", "1");

        SinkRecorder sink;
        QProcess *first = start({});
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 15000);
        QVERIFY(sink.staysSilent(1500));
        QVERIFY(!ShowsWindow(first->processId()));

        QProcess *second = start({"radio list.pls"});
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(sink.waitForSound(20000), "the playlist handed over is not heard");
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(boxes(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(ShowsWindow(first->processId()), 5000);

        // A file that is no playlist: one message from the running copy; the station plays on.
        QProcess *third = start({"notes.txt"});
        QVERIFY(third->waitForFinished(15000));
        QCOMPARE(third->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(boxes().size(), 1, 10000);
        const QStringList box = boxes().constFirst().split(u'\t');
        QCOMPARE(box.mid(0, 3), (QStringList{"Information", "OkOnly", "Ravelto's Online Radio"}));
        QVERIFY2(box.value(3).contains(root.path() + "/notes.txt") && box.value(3).contains("not a playlist"),
                 qPrintable(box.value(3)));
        sink.clear();
        QVERIFY2(sink.waitForSound(5000), "the station stopped");
        QTest::qWait(1000);
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(first->state(), QProcess::Running);
    }

    void theFirstCopyPlaysWhatItIsStartedWith() {
        WriteFile(root.path() + "/radio.m3u",
                  QStringLiteral("#EXTM3U\n#EXTINF:-1,Tone Radio\n%1\n").arg(radio).toUtf8());
        SinkRecorder sink;
        QProcess *player = start({QUrl::fromLocalFile(root.path() + "/radio.m3u").toString()});
        QVERIFY2(sink.waitForSound(30000), "the playlist the player was started with is not heard");
        QCOMPARE(player->state(), QProcess::Running);
        QCOMPARE(boxes(), QStringList());
    }

    // An address plays as it is given; the player started with a file that is no playlist says so once
    // and plays nothing.
    void anAddressAndANonPlaylistAtStart() {
        WriteFile(root.path() + "/picture.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        SinkRecorder sink;
        QProcess *player = start({"picture.png"});
        QTRY_COMPARE_WITH_TIMEOUT(boxes().size(), 1, 15000);
        QVERIFY2(boxes().constFirst().contains("is not a text file"), qPrintable(boxes().constFirst()));
        QVERIFY(sink.staysSilent(2000));
        QCOMPARE(player->state(), QProcess::Running);

        QProcess *second = start({radio});
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(sink.waitForSound(20000), "the address handed over is not heard");
        QCOMPARE(boxes().size(), 1);
    }
};

QTEST_MAIN(OpenPlaylistTest)
#include "tst_open_playlist.moc"
