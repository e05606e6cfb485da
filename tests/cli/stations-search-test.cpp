// Runs "tunelark-cli stations search …" against directory servers on 127.0.0.1 (plain HTTP: the tool is
// another process, which cannot be made to trust a test certificate): the request the directory
// receives, the lines printed, stations added to a program folder's list once, and failures that write
// nothing.

#include "common/station-file.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/cli/cli-run.h"
#include "tests/support/http-test-server.h"

// Lets QTest data columns hold a Route, which failureWritesNothing_data needs for its "reply"
// column.
Q_DECLARE_METATYPE(HttpTestServer::Route)

namespace {

// The request the tool is expected to send for a plain search of "jazz" with no options:
// most-clicked first, broken stations hidden, and a limit of 100 when none is given.
const QString kSearch = QStringLiteral("/json/stations/search?name=jazz&order=clickcount&reverse=true&"
                                       "hidebroken=true&limit=100");

// Two entries for one stream, and one for a stream the list already has.
const QByteArray kAnswer =
    R"([{"name": "Jazz One", "url": "http://a.example/one.pls", "url_resolved": "http://a.example/one", )"
    R"("countrycode": "IN", "codec": "MP3", "bitrate": 128, "tags": "jazz"}, )"
    R"({"name": "Jazz\tOne HD", "url": "http://a.example/one", "url_resolved": "", )"
    R"("countrycode": "IN", "codec": "AAC", "bitrate": 256, "tags": ""}, )"
    R"({"name": "Known", "url": "http://a.example/known", "url_resolved": "", )"
    R"("countrycode": "DE", "codec": "OGG", "bitrate": 0, "tags": ""}, )"
    R"({"name": "Jazz Two", "url": "https://b.example/two", "url_resolved": "", )"
    R"("countrycode": "", "codec": "", "tags": ""}])";

// The list's own name differs from the directory's "Known", so addsEachNewStationOnce only passes
// if the tool matches a station by its address rather than its name.
const common::StationList kKnown = {{QStringLiteral("Known here"), QStringLiteral("http://a.example/known")}};

// An address on 127.0.0.1 where nothing listens.
QString DeadServer() {
    // The server is destroyed when the function returns, which closes the port it got, so the
    // returned address refuses connections.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        qFatal("no free port");
    return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
}

// One station as the directory sends it, with every field: its number in place of "@", long tags in
// place of "#".
const QByteArray kFullStation =
    R"({"changeuuid": "0a4c2d1e-5b6f-4a7b-8c9d-0e1f2a3b4c5d", )"
    R"("stationuuid": "1b5d3e2f-6c7a-4b8c-9d0e-1f2a3b4c5d6e", )"
    R"("serveruuid": "2c6e4f3a-7d8b-4c9d-0e1f-2a3b4c5d6e7f", "name": "Jazz @", )"
    R"("url": "http://a.example/@.pls", "url_resolved": "http://a.example/@", )"
    R"("homepage": "https://a.example/", "favicon": "https://a.example/favicon.png", "tags": "#", )"
    R"("country": "India", "countrycode": "IN", "iso_3166_2": "IN-MH", "state": "Maharashtra", )"
    R"("language": "english,hindi", "languagecodes": "en,hi", "votes": 1234, )"
    R"("lastchangetime": "2024-05-01 10:00:00", "lastchangetime_iso8601": "2024-05-01T10:00:00Z", )"
    R"("codec": "MP3", "bitrate": 128, "hls": 0, "lastcheckok": 1, )"
    R"("lastchecktime": "2024-05-01 10:00:00", "lastchecktime_iso8601": "2024-05-01T10:00:00Z", )"
    R"("lastcheckoktime": "2024-05-01 10:00:00", "lastcheckoktime_iso8601": "2024-05-01T10:00:00Z", )"
    R"("lastlocalchecktime": "2024-05-01 10:00:00", "lastlocalchecktime_iso8601": "2024-05-01T10:00:00Z", )"
    R"("clicktimestamp": "2024-05-01 10:00:00", "clicktimestamp_iso8601": "2024-05-01T10:00:00Z", )"
    R"("clickcount": 4321, "clicktrend": 5, "ssl_error": 0, "geo_lat": 19.076, "geo_long": 72.8777, )"
    R"("has_extended_info": false})";

// The directory's answer of `count` stations "Jazz 1", "Jazz 2", …, each 2 KiB: as large as stations come.
QByteArray LargestStations(int count) {
    // Each station's "#" is replaced by enough 'j's to make it exactly 2048 bytes: a 1500-byte
    // station gets 549 of them, giving 1500 - 1 + 549 = 2048. With 2000 stations the answer is
    // 4,096,000 bytes plus 2001 commas and brackets, just under the 4096 KiB (4,194,304 bytes)
    // that the "5 MiB" case shows being refused.
    QByteArrayList stations;
    for (int number = 1; number <= count; ++number) {
        QByteArray station = QByteArray(kFullStation).replace('@', QByteArray::number(number));
        stations.append(station.replace("#", QByteArray(2048 - station.size() + 1, 'j')));
    }
    return '[' + stations.join(',') + ']';
}

// Empty when the file cannot be opened, so a list that is missing both before and after compares
// equal.
QByteArray FileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class StationsSearchTest : public QObject {
    Q_OBJECT
private:
    // Made anew in init, so each test function gets fresh folders, and replacing the pointer
    // deletes the previous ones.
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_folder;

    // The dead server is listed ahead of the test server, so each successful run also shows that
    // the tool goes on to the next directory address after a refused connection.
    CliRun run(const QStringList &arguments, const HttpTestServer &server) const {
        return RunCliServed(
            m_folder, m_temp->filePath(QStringLiteral("config")),
            QStringList{"stations", "search"} + arguments,
            {{QStringLiteral("TUNELARK_DIRECTORY_URL"), DeadServer() + u',' + server.url({}).toString()}});
    }
    QString stationFile() const { return m_folder + QStringLiteral("/Player.dll"); }

private slots:
    // Runs before every test function.
    void init() {
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
        m_folder = m_temp->filePath(QStringLiteral("program folder"));
        QVERIFY(QDir().mkpath(m_folder));
    }

    void printsStations() {
        HttpTestServer directory;
        // The command line's "smooth jazz" and "in" are expected to come out as "smooth%20jazz"
        // and upper-case "IN".
        const QString search =
            QStringLiteral("/json/stations/search?name=smooth%20jazz&tag=jazz&countrycode=IN&"
                           "order=clickcount&reverse=true&hidebroken=true&limit=4");
        directory.route(search, {200, kAnswer});
        const CliRun result =
            run({"smooth jazz", "--tag", "jazz", "--country", "in", "--limit", "4"}, directory);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(directory.requests, QStringList{search});
        // Fields are separated by tabs. A tab inside a name becomes a blank, url_resolved is used
        // when it is not empty and url otherwise, and a missing bitrate prints as 0.
        QCOMPARE(result.out, QByteArray("Jazz One\thttp://a.example/one\tIN\tMP3\t128\n"
                                        "Jazz One HD\thttp://a.example/one\tIN\tAAC\t256\n"
                                        "Known\thttp://a.example/known\tDE\tOGG\t0\n"
                                        "Jazz Two\thttps://b.example/two\t\t\t0\n"));
        // Without --add the program folder gets no station list.
        QVERIFY(!QFile::exists(stationFile()));
    }

    void addsEachNewStationOnce() {
        common::WriteStationFile(stationFile(), kKnown);
        HttpTestServer directory;
        directory.route(kSearch, {200, kAnswer});
        CliRun result = run({"jazz", "--add", m_folder}, directory);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        // "Jazz One HD" resolves to the same address as "Jazz One" and "Known" is already listed,
        // so only two of the four entries are new.
        QCOMPARE(result.out, QByteArray("2 new station(s) added.\n"));
        const common::StationList added = {{"Jazz One", "http://a.example/one"},
                                           {"Jazz Two", "https://b.example/two"}};
        // New stations are appended after the existing ones, in the directory's order.
        QCOMPARE(common::ReadStationFile(stationFile()).value(), kKnown + added);

        // A second identical run must leave the file byte for byte as it was, not merely with the
        // same stations.
        const QByteArray before = FileBytes(stationFile());
        result = run({"jazz", "--add", m_folder}, directory);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("0 new station(s) added.\n"));
        QCOMPARE(FileBytes(stationFile()), before);
    }

    // As many stations as the largest limit asks for fit in one answer, however large each is.
    void largestLimitIsRead() {
        HttpTestServer directory;
        directory.route(QStringLiteral("/json/stations/search?name=jazz&order=clickcount&reverse=true&"
                                       "hidebroken=true&limit=2000"),
                        {200, LargestStations(2000)});
        const CliRun result = run({"jazz", "--limit", "2000"}, directory);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        const QByteArrayList lines = result.out.split('\n');
        // The output ends with a newline, so splitting 2000 lines yields 2001 parts, the last one
        // empty.
        QCOMPARE(lines.size(), 2001);
        QCOMPARE(lines.first(), QByteArray("Jazz 1\thttp://a.example/1\tIN\tMP3\t128"));
        // Index 1999 is the 2000th line, the last station.
        QCOMPARE(lines[1999], QByteArray("Jazz 2000\thttp://a.example/2000\tIN\tMP3\t128"));
    }

    // Three replies the tool must refuse: JSON cut off after 60 bytes, a body over the size limit,
    // and an HTTP error.
    void failureWritesNothing_data() {
        QTest::addColumn<HttpTestServer::Route>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed JSON") << HttpTestServer::Route{200, kAnswer.left(60)}
                                        << "tunelark-cli: The directory's answer could not be read: ";
        // 5 << 20 is 5,242,880 blanks: valid JSON, but refused because of its size, before it is
        // read.
        QTest::newRow("5 MiB") << HttpTestServer::Route{200, "[" + QByteArray(5 << 20, ' ') + "]"}
                               << "tunelark-cli: The radio directory could not be reached: The reply from "
                                  "127.0.0.1 is larger than 4096 KiB and was refused.\n";
        QTest::newRow("not found") << HttpTestServer::Route{404, "no"}
                                   << "tunelark-cli: The radio directory could not be reached: ";
    }
    void failureWritesNothing() {
        QFETCH(HttpTestServer::Route, reply);
        QFETCH(QString, message);
        common::WriteStationFile(stationFile(), kKnown);
        const QByteArray before = FileBytes(stationFile());
        HttpTestServer directory;
        directory.route(kSearch, reply);
        // Each reply fails both a plain search and one with --add.
        for (const QStringList &arguments : {QStringList{"jazz"}, QStringList{"jazz", "--add", m_folder}}) {
            const CliRun result = run(arguments, directory);
            QCOMPARE(result.exitCode, 1);
            QCOMPARE(result.out, QByteArray());
            QVERIFY2(result.err.startsWith(message.toUtf8()), result.err.constData());
            // The error message is a single line.
            QCOMPARE(result.err.count('\n'), 1);
        }
        // One request per run: the dead server takes no requests, and no run retries the test
        // server.
        QCOMPARE(directory.requests.size(), 2);
        QCOMPARE(FileBytes(stationFile()), before);
        // Hidden files are listed too, so no temporary or partial file may be left next to the
        // list.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Player.dll"});
    }

    // Argument errors exit with 2 and must be caught before any request is made.
    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("limit 0") << QStringList{"jazz", "--limit", "0"} << "--limit takes a whole number";
        QTest::newRow("limit too large")
            << QStringList{"jazz", "--limit", "10001"} << "--limit takes a whole number";
        // Limits above 2000 are rejected, 10001 as well as 2001, and this message gives the full
        // allowed range.
        QTest::newRow("limit above what one answer holds")
            << QStringList{"jazz", "--limit", "2001"} << "--limit takes a whole number from 1 to 2000.";
        QTest::newRow("limit not a number")
            << QStringList{"jazz", "--limit", "ten"} << "--limit takes a whole number";
        QTest::newRow("country of three letters") << QStringList{"jazz", "--country", "IND"} << "two-letter";
        QTest::newRow("country not letters") << QStringList{"jazz", "--country", "1"} << "two-letter";
        QTest::newRow("no text") << QStringList{"--tag", "jazz"} << "Expected 1 argument(s), got 0.";
        QTest::newRow("unknown option") << QStringList{"jazz", "--genre", "x"} << "Unknown option 'genre'.";
    }
    void usage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        HttpTestServer directory;
        const CliRun result = run(arguments, directory);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message.toUtf8()), result.err.constData());
        QCOMPARE(directory.requests, QStringList());
    }
};

// The test runs without a GUI application, and the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(StationsSearchTest)
#include "stations-search-test.moc"
