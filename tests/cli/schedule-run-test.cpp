// "tunelark-cli schedule run ID", started exactly as the schedule's service says: a whole show from the
// local Icecast server as one tagged file of about its length, the same file going on when the station
// goes off the air and comes back or when a station keeps dropping the connection, two shows at the same
// time, a show per song, a station that cannot be reached, and a disk that fills up.

#include "tests/cli/schedule-fixture.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/radio-test-server.h"

#include <QDate>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>

namespace {

// A name with what file names must not hold.
const QString kStation = QStringLiteral("Tone: Radio/FM");
const QString kStationInFileName = QStringLiteral("Tone_ Radio_FM");

QString Probe(const QString &path, const QStringList &arguments) {
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral("ffprobe"), QStringList{"-v", "error"} + arguments + QStringList{path});
    return probe.waitForFinished(60000) ? QString::fromUtf8(probe.readAll()).trimmed()
                                        : QStringLiteral("<ffprobe failed>");
}

double Duration(const QString &path) {
    return Probe(path, {"-show_entries", "format=duration", "-of", "default=noprint_wrappers=1:nokey=1"})
        .toDouble();
}

// What a full decode of the file reports as errors; empty when it decodes cleanly.
QString DecodeErrors(const QString &path) {
    QProcess decode;
    decode.setProcessChannelMode(QProcess::MergedChannels);
    decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-i", path, "-f", "null", "-"});
    return decode.waitForFinished(60000) ? QString::fromUtf8(decode.readAll()).trimmed()
                                         : QStringLiteral("<ffmpeg failed>");
}

// "Recorded_<station>_<ddmmyy>_<hhmm>[_N].mp3" in the music folder's Tunelark folder, made in the last
// few minutes.
QRegularExpression ShowFilePattern(const ScheduleFixture &fixture,
                                   const QString &extension = QStringLiteral("mp3")) {
    return QRegularExpression(QRegularExpression::escape(fixture.musicFolder() + "/Tunelark/Recorded_" +
                                                         kStationInFileName + "_" +
                                                         QDate::currentDate().toString("ddMMyy") + "_") +
                              "\\d{4}(_\\d+)?\\." + extension + "\n");
}

} // namespace

class ScheduleRunTest : public QObject {
    Q_OBJECT

    // Schedules `address` under kStation (whole show unless `perSong`); its id.
    int add(const ScheduleFixture &fixture, const QString &address, bool perSong = false) {
        // The station list names the station, so the schedule carries its name.
        QStringList arguments{"schedule", "add", kStation, "--at", "03:00", "--minutes", "60"};
        if (perSong)
            arguments << "--per-song";
        common::WriteStationFile(fixture.programFolder() + "/Player.dll", {{kStation, address}});
        const ScheduleFixture::Run added = fixture.cli(arguments);
        return added.exitCode == 0 ? added.out.trimmed().toInt() : -1;
    }

    ScheduleFixture::Run runAsService(const ScheduleFixture &fixture, int id, const QString &minutes) {
        QProcess process;
        fixture.startAsService(process, id, {"--minutes", minutes});
        return fixture.finish(process);
    }

private slots:
    // Six seconds of the real radio server: one file, named and tagged after the station and the time,
    // that decodes cleanly and lasts the show's time (plus what the server sends ahead at the start).
    void recordsAShow() {
        ScheduleFixture fixture;
        const int id = add(fixture, qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL"));
        QVERIFY(id > 0);
        const ScheduleFixture::Run run = runAsService(fixture, id, "0.1");
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(ShowFilePattern(fixture).match(run.out).hasMatch(), qPrintable(run.out));
        const QString file = run.out.trimmed();
        QCOMPARE(QDir(fixture.musicFolder() + "/Tunelark").entryList(QDir::Files).size(), 1);
        QCOMPARE(DecodeErrors(file), QString());
        const double seconds = Duration(file);
        QVERIFY2(seconds > 5.5 && seconds < 11.5, qPrintable(QString::number(seconds)));
        const QString tags = Probe(
            file, {"-show_entries", "format_tags=artist,title,date", "-of", "default=noprint_wrappers=1"});
        QVERIFY2(tags.contains("TAG:artist=" + kStation), qPrintable(tags));
        QVERIFY2(tags.contains("TAG:date=" + QDate::currentDate().toString(Qt::ISODate)), qPrintable(tags));
        QVERIFY2(tags.contains("TAG:title=" + kStation + " " + QDate::currentDate().toString(Qt::ISODate)),
                 qPrintable(tags));
    }

    // The station goes off the air for some seconds in the middle of the show: the same file goes on
    // once it is back, holding no gap but the outage, and the listener is told of both.
    void goesOnThroughAnOutage() {
        IcecastSource source(QStringLiteral("/schedule-outage.mp3"));
        QCOMPARE(source.start(), QString());
        ScheduleFixture fixture;
        const int id = add(fixture, source.url());
        QVERIFY(id > 0);
        QProcess process;
        fixture.startAsService(process, id, {"--minutes", "0.3"}); // 18 s
        QTest::qWait(5000);
        source.stop();
        QTest::qWait(4000);
        QCOMPARE(source.start(), QString());
        const ScheduleFixture::Run run = fixture.finish(process);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(ShowFilePattern(fixture).match(run.out).hasMatch(), qPrintable(run.out));
        QVERIFY2(run.err.contains("Trying again until"), qPrintable(run.err));
        QVERIFY2(run.err.contains("sends again; the recording goes on in " + run.out.trimmed()),
                 qPrintable(run.err));
        QCOMPARE(QDir(fixture.musicFolder() + "/Tunelark").entryList(QDir::Files).size(), 1);
        QCOMPARE(DecodeErrors(run.out.trimmed()), QString());
        // 18 s less an outage of 4 s and the wait for the next try (up to 8 s), plus two bursts of up to
        // 4 s each.
        const double seconds = Duration(run.out.trimmed());
        QVERIFY2(seconds > 5 && seconds < 17, qPrintable(QString::number(seconds)));
    }

    // A station that sends a piece and drops the connection each time: every piece lands in the one
    // file, in order, after the tag, byte for byte.
    void keepsOneFileOverDrops() {
        const QByteArray piece = QByteArray(20000, 'a') + QByteArray(20000, 'b');
        RadioTestServer station("ICY 200 OK\r\ncontent-type: audio/mpeg\r\nicy-name: Ignored\r\n\r\n" +
                                piece);
        ScheduleFixture fixture;
        const int id = add(fixture, station.url().toString());
        QVERIFY(id > 0);
        const ScheduleFixture::Run run =
            runAsService(fixture, id, "0.075"); // 4.5 s: tries at 0, 1, 2, 3, 4 s
        QCOMPARE(run.exitCode, 0);
        QFile file(run.out.trimmed());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(run.out));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("ID3"));
        const qsizetype tagSize = content.size() % piece.size();
        const qsizetype pieces = content.size() / piece.size();
        QVERIFY2(pieces >= 3, qPrintable(QString::number(pieces)));
        QCOMPARE(content.mid(tagSize), piece.repeated(pieces));
        QCOMPARE(station.requests.size(), pieces);
    }

    // Two schedules at the same time, of the same station: both record, each into a file of its own.
    void twoAtOnce() {
        ScheduleFixture fixture;
        const int first = add(fixture, qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL"));
        const int second = add(fixture, qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL"));
        QCOMPARE(second, first + 1);
        QProcess one, two;
        fixture.startAsService(one, first, {"--minutes", "0.05"});
        fixture.startAsService(two, second, {"--minutes", "0.05"});
        const ScheduleFixture::Run runs[] = {fixture.finish(one), fixture.finish(two)};
        QStringList files;
        for (const ScheduleFixture::Run &run : runs) {
            QCOMPARE(run.exitCode, 0);
            QVERIFY2(ShowFilePattern(fixture).match(run.out).hasMatch(), qPrintable(run.out));
            files << run.out.trimmed();
            QCOMPARE(DecodeErrors(files.last()), QString());
        }
        QVERIFY(files.first() != files.last());
        QCOMPARE(QDir(fixture.musicFolder() + "/Tunelark").entryList(QDir::Files).size(), 2);
    }

    // Per song: the per-song recording, in its folder.
    void recordsPerSong() {
        ScheduleFixture fixture;
        const int id = add(fixture, qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL"), true);
        const ScheduleFixture::Run run = runAsService(fixture, id, "0.05");
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString folder = fixture.musicFolder() + "/Tunelark/Recorded_" + kStationInFileName + "_" +
                               QDate::currentDate().toString("ddMMyy");
        QCOMPARE(QFileInfo(run.out.trimmed()).absolutePath(), folder);
        QCOMPARE(DecodeErrors(run.out.trimmed()), QString());
    }

    // A station nobody answers for: tried again for the whole time, said so, and a failure at the end
    // with no file.
    void unreachableStation() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString address = QStringLiteral("http://127.0.0.1:%1/radio").arg(closed.serverPort());
        closed.close();
        ScheduleFixture fixture;
        const int id = add(fixture, address);
        const ScheduleFixture::Run run = runAsService(fixture, id, "0.06");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.count("Connection refused. Trying again until") >= 2, qPrintable(run.err));
        QVERIFY2(run.err.endsWith(
                     "tunelark-cli: Nothing was recorded: " + address +
                     " could not be reached (the connection to 127.0.0.1 failed: Connection refused).\n"),
                 qPrintable(run.err));
        QVERIFY(QDir(fixture.musicFolder() + "/Tunelark").isEmpty());
    }

    // The music folder fills up in the middle of the show: the recording ends with the reason, and the
    // file so far stays, decodable.
    void diskFull() {
        ScheduleFixture fixture;
        const QString folder = fixture.musicFolder() + "/Tunelark";
        QVERIFY(QDir().mkpath(folder));
        // A small tmpfs (needs root, as under the test command) that the show fills in seconds.
        QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=160k", "tmpfs", folder}), 0);
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {folder}); });
        const int id = add(fixture, qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL"));
        const ScheduleFixture::Run run = runAsService(fixture, id, "1");
        QCOMPARE(run.exitCode, 1);
        const QString file = run.out.trimmed();
        QVERIFY2(ShowFilePattern(fixture).match(run.out).hasMatch(), qPrintable(run.out));
        QCOMPARE(run.err, "tunelark-cli: Writing " + file +
                              " failed: No space left on device. The recording so "
                              "far is kept.\n");
        QVERIFY(QFileInfo(file).size() > 100000);
        QVERIFY(Duration(file) > 5);
    }
};

QTEST_GUILESS_MAIN(ScheduleRunTest)
#include "schedule-run-test.moc"
