// A station's reply taken apart as servers really answer: typed and untyped sound with and without
// titles, playlists, HLS and video left to libVLC, web pages, and the heads and metadata that break
// the ICY rules, each with one clear error.

#include "platform/stream/stream-demux.h"
#include "tests/platform/stream/reply-split.h"

#include <QtTest>

using platform::http::ParseResponseHead;
using platform::http::ResponseHead;
using platform::stream::ReplyKind;
using platform::stream::StreamDemux;

namespace {

// Parses the given header lines under an ICY status line and adds the blank line that ends the
// head. A parse error stops the whole run through qFatal, because every row depends on a valid
// head.
ResponseHead Head(const QByteArray &headers) {
    QString error;
    const ResponseHead head = ParseResponseHead("ICY 200 OK\r\n" + headers + "\r\n", &error);
    if (!error.isEmpty())
        qFatal("bad test head");
    return head;
}

// A metadata block as stations send it: its length byte, then the text padded to 16 bytes.
QByteArray Block(const QByteArray &text) {
    // The text is rounded up to whole 16-byte units. For example, the 28-byte "StreamTitle='Artist
    // - Song';" gives (28 + 15) / 16 = 2 units: the length byte 2, the text, then 4 NULs. Empty
    // text gives 0 units, which is a single zero byte. The length byte is a char, so the text must
    // fit in 255 units.
    const qsizetype units = (text.size() + 15) / 16;
    return char(units) + text + QByteArray(units * 16 - text.size(), '\0');
}

// An MPEG audio frame header and then filler: what a decoder would sync on.
QByteArray Mp3(qsizetype size) { return QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(size - 4, 'a'); }

} // namespace

// Each reply runs through replysplit::Read. The rows state what the demux must decide from the
// head and body together.
class StreamDemuxTest : public QObject {
    Q_OBJECT
private slots:
    // The expected kind is stored as int, and every row is compared with that int. The audio
    // column is the sound with every metadata block taken out. The error column holds a fragment
    // of the message, empty when no error is expected.
    void replies_data() {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("audio");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("error"); // a part of it

        // The sound is 32 bytes, and a block follows each 16 bytes to match icy-metaint 16. The
        // second block comes after the last audio byte, so its title must still come out with no
        // audio after it.
        const QByteArray sound = Mp3(32);
        const QByteArray titled = sound.left(16) + Block("StreamTitle='Artist - Song';") + sound.mid(16) +
                                  Block("StreamTitle='Next';StreamUrl='';");
        QTest::newRow("Icecast MP3 with titles")
            << QByteArray("Content-Type: audio/mpeg\r\nicy-metaint: 16\r\n") << titled << int(ReplyKind::Sound)
            << sound << QStringList{"Artist - Song", "Next"} << QString();
        QTest::newRow("untyped MP3 without titles")
            << QByteArray() << sound << int(ReplyKind::Sound) << sound << QStringList() << QString();
        QTest::newRow("Ogg") << QByteArray("Content-Type: application/ogg\r\n") << QByteArray("OggS" + QByteArray(60, 'x'))
                             << int(ReplyKind::Sound) << QByteArray("OggS" + QByteArray(60, 'x')) << QStringList()
                             << QString();
        // A lone zero length byte is an empty block. No bytes follow it, it names no title, and
        // the audio around it joins up again.
        QTest::newRow("empty block: no title")
            << QByteArray("Content-Type: audio/aacp\r\nicy-metaint: 16\r\n") << sound.left(16) + '\0' + sound.mid(16)
            << int(ReplyKind::Sound) << sound << QStringList() << QString();
        QTest::newRow("PLS without a type")
            << QByteArray() << QByteArray("[playlist]\nFile1=http://127.0.0.1/a\n") << int(ReplyKind::Playlist)
            << QByteArray() << QStringList() << QString();
        QTest::newRow("M3U by type") << QByteArray("Content-Type: audio/x-mpegurl\r\n")
                                     << QByteArray("http://127.0.0.1/a\n") << int(ReplyKind::Playlist)
                                     << QByteArray() << QStringList() << QString();
        // The type and #EXTM3U look like a playlist, but this row expects the segment tags to send
        // the reply to Elsewhere.
        QTest::newRow("HLS, typed as a playlist")
            << QByteArray("Content-Type: application/vnd.apple.mpegurl\r\n")
            << QByteArray("#EXTM3U\n#EXT-X-VERSION:3\n#EXTINF:2,\npart0.ts\n") << int(ReplyKind::Elsewhere)
            << QByteArray() << QStringList() << QString();
        QTest::newRow("video") << QByteArray("Content-Type: video/mp4\r\n") << QByteArray(100, 'v')
                               << int(ReplyKind::Elsewhere) << QByteArray() << QStringList() << QString();
        QTest::newRow("web page") << QByteArray("Content-Type: text/html\r\n") << QByteArray("<html></html>")
                                  << int(ReplyKind::NotSound) << QByteArray() << QStringList() << "web page";
        // The type claims audio, but the row expects the HTML body after a leading newline to make
        // the reply NotSound.
        QTest::newRow("web page said to be sound")
            << QByteArray("Content-Type: audio/mpeg\r\n") << QByteArray("\n<!DOCTYPE html><html>portal</html>")
            << int(ReplyKind::NotSound) << QByteArray() << QStringList() << "web page";
        // A bad icy-metaint is refused from the head alone. The kind stays Undecided and no audio
        // comes out.
        QTest::newRow("icy-metaint 0") << QByteArray("Content-Type: audio/mpeg\r\nicy-metaint: 0\r\n") << sound
                                       << int(ReplyKind::Undecided) << QByteArray() << QStringList()
                                       << "malformed icy-metaint";
        QTest::newRow("icy-metaint past 1 MiB")
            << QByteArray("Content-Type: audio/mpeg\r\nicy-metaint: 1048577\r\n") << sound
            << int(ReplyKind::Undecided) << QByteArray() << QStringList() << "malformed icy-metaint";
        // The first 16 audio bytes come out before the bad block. The remaining audio must not
        // come out once the error is set.
        QTest::newRow("garbage metadata")
            << QByteArray("Content-Type: audio/mpeg\r\nicy-metaint: 16\r\n")
            << sound.left(16) + Block("\x01\x7f garbage \xff") + sound.mid(16) << int(ReplyKind::Sound)
            << sound.left(16) << QStringList() << "not ICY metadata";
    }

    // However the network cuts the body, the same comes out.
    void replies() {
        QFETCH(QByteArray, headers);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QByteArray, audio);
        QFETCH(QStringList, titles);
        QFETCH(QString, error);
        // The body is fed in 1-byte and 7-byte pieces, then in one piece of the whole body. Every
        // cut must give the same result.
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), std::max<qsizetype>(1, body.size())}) {
            const replysplit::Result result = replysplit::Read(Head(headers), body, piece);
            QCOMPARE(int(result.kind), kind);
            QCOMPARE(result.audio, audio);
            QCOMPARE(result.titles, titles);
            // An empty expected error means no error at all. Otherwise the actual message only has
            // to contain the fragment.
            QVERIFY2(error.isEmpty() ? result.error.isEmpty() : result.error.contains(error),
                     qPrintable(result.error));
            // Once the demux has an error, neither callback may fire again, whether during feeding
            // or from end().
            QVERIFY(!result.afterError);
        }
    }

    // In these rows, Content-Length alone marks a file, and icy-br marks a live stream even beside
    // a length. The byte rate is icy-br in kilobits × 1000 / 8, so 128 gives 16000 and " 64 "
    // gives 8000. An absurd rate gives 0.
    void whatTheHeadTells_data() {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("file");
        QTest::addColumn<qint64>("byteRate");
        QTest::newRow("a clip") << QByteArray("Content-Type: audio/mpeg\r\nContent-Length: 5000\r\n") << true
                                << qint64(0);
        QTest::newRow("a live stream with a length") << QByteArray("Content-Length: 5000\r\nicy-br: 128\r\n")
                                                     << false << qint64(16000);
        QTest::newRow("a live stream") << QByteArray("icy-name: Radio\r\nicy-br:  64 \r\n") << false
                                       << qint64(8000);
        QTest::newRow("a rate past belief") << QByteArray("icy-br: 99999999\r\n") << false << qint64(0);
    }

    void whatTheHeadTells() {
        QFETCH(QByteArray, headers);
        QFETCH(bool, file);
        QFETCH(qint64, byteRate);
        // These values come from the head alone, before any body is fed.
        const StreamDemux demux(Head(headers));
        QCOMPARE(demux.isFile(), file);
        QCOMPARE(demux.statedByteRate(), byteRate);
    }
};

// No GUI object is needed, so the test runs without a display.
QTEST_GUILESS_MAIN(StreamDemuxTest)
#include "tst_stream_demux.moc"
