// Real player processes started from a copy of the staged program folder: one copy per user, the lock
// that says so given back at the end, and a media engine that cannot start or cannot even be loaded.

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void CopyFiles(const QString &from, const QStringList &names, const QString &to) {
    QDir().mkpath(to);
    QDirIterator files(from, names, QDir::Files);
    while (files.hasNext()) {
        const QString source = files.next();
        QVERIFY(QFile::copy(source, to + QLatin1Char('/') + QFileInfo(source).fileName()));
    }
}

} // namespace

class PlayerProcessTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir root;
    QString folder() const { return root.path() + "/program folder"; }
    QString log() const { return root.path() + "/boxes.log"; }
    QString lockFile() const { return root.path() + "/config/Tunelark/Tunelark.lock"; }
    QString settingsFile() const { return root.path() + "/config/Tunelark/Tunelark.ini"; }

    std::unique_ptr<QProcess> start(const QString &libraryPath = QString()) {
        QFile::remove(log());
        auto player = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", root.path() + "/config");
        environment.insert("TUNELARK_MESSAGE_LOG", log());
        if (!libraryPath.isEmpty())
            environment.insert("LD_LIBRARY_PATH", libraryPath);
        player->setProcessEnvironment(environment);
        player->start(folder() + "/Tunelark", {});
        player->waitForStarted();
        return player;
    }

    // Up: the window has loaded (it saves where the program is), and with it the request watcher.
    bool loaded() const {
        QFile settings(settingsFile());
        return settings.open(QIODevice::ReadOnly) && settings.readAll().contains("Location=");
    }

    QString boxes() const {
        QFile file(log());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase() { CopyFiles(QStringLiteral(TUNELARK_PROGRAM_DIR), {"*"}, folder()); }
    void init() { QFile::remove(settingsFile()); }

    void secondCopyIsRefusedAndAKilledCopyBlocksNothing() {
        auto first = start();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 10000);
        QCOMPARE(first->state(), QProcess::Running);

        auto second = start();
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(boxes(), QStringLiteral("Information\tOkOnly\tRavelto's Online Radio\tAnother instance of "
                                         "Ravelto's Online Radio is already running in your memory.\\nCannot "
                                         "run a new instance.\n"));
        QCOMPARE(first->state(), QProcess::Running);

        // A copy that dies without cleaning up leaves its lock behind; it must not block the next start.
        first->kill();
        QVERIFY(first->waitForFinished(5000));
        QVERIFY(QFile::exists(lockFile()));
        auto third = start();
        QVERIFY(!third->waitForFinished(1500));
        QCOMPARE(third->state(), QProcess::Running);
        QVERIFY(boxes().isEmpty());
        third->kill();
        third->waitForFinished(5000);
    }

    // Asked to end (as at a logout), the player ends at once and takes its lock along: the next start
    // finds none to check.
    void anEndedCopyLeavesNoLock() {
        auto player = start();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 10000);
        QVERIFY(QFile::exists(lockFile()));
        player->terminate();
        QVERIFY(player->waitForFinished(10000));
        QCOMPARE(player->exitStatus(), QProcess::NormalExit);
        QCOMPARE(player->exitCode(), 0);
        QVERIFY(!QFile::exists(lockFile()));
    }

    // libVLC without its plugins (a copy of the library in a folder of its own), or a libVLC that
    // cannot be loaded at all: the player says so and ends, giving its lock back.
    void aMissingEngineIsToldAndEndsThePlayer_data() {
        QTest::addColumn<bool>("libraryLoads");
        QTest::newRow("plugins missing") << true;
        QTest::newRow("library unreadable") << false;
    }
    void aMissingEngineIsToldAndEndsThePlayer() {
        QFETCH(bool, libraryLoads);
        QTemporaryDir libraries;
        if (libraryLoads) {
            CopyFiles(QStringLiteral(LIBVLC_LIBRARY_DIR), {"libvlc.so.[0-9]", "libvlccore.so.[0-9]"},
                      libraries.path());
            QCOMPARE(QDir(libraries.path()).entryList(QDir::Files).size(), 2);
        } else {
            QFile empty(libraries.path() + "/libvlc.so.5");
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        auto player = start(libraries.path());
        QVERIFY(player->waitForFinished(30000));
        QCOMPARE(player->exitCode(), 1);
        QCOMPARE(
            boxes(),
            QStringLiteral(
                "Critical\tOkOnly\tVLC media engine version 3 or above not found !\tThe VLC media engine "
                "(libVLC version 3 or above) was not found on your machine. This application needs the "
                "VLC media engine on your machine. Please install it and then run this application."
                "\\n\\nNote : The VLC media engine is freely available for download on the internet and "
                "in the packages of your system (libvlc5, vlc-plugin-base).\\n\\nDownload Link :"
                "\\nhttps://www.videolan.org/vlc/libvlc.html\n"));
        QVERIFY(!QFile::exists(lockFile()));
    }
};

QTEST_GUILESS_MAIN(PlayerProcessTest)
#include "tst_player_process.moc"
