// MP3 streams joined from several connections: whole frames go on in order, the frame a drop cut off
// and what a new connection sends before its first frame are left out, and a stream without frames is
// kept byte for byte.

#include "player/recording/mp3-joins.h"

#include <QtTest>

namespace {

// A 128 kbit/s, 44.1 kHz MPEG-1 layer III frame: 417 bytes, its body filled with `fill`.
QByteArray Frame(char fill) { return QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, fill); }

// Feeds `bytes` in pieces of `piece` bytes; what came out.
QByteArray Feed(recording::Mp3Joins &joins, const QByteArray &bytes, qsizetype piece) {
    QByteArray out;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        out += joins.take(bytes.mid(at, piece));
    return out;
}

} // namespace

class Mp3JoinsTest : public QObject {
    Q_OBJECT
private slots:
    void joins_data() {
        QTest::addColumn<QList<QByteArray>>("connections"); // what each connection sent before it ended
        QTest::addColumn<QByteArray>("kept");
        const QByteArray a = Frame('a'), b = Frame('b'), c = Frame('c'), d = Frame('d');
        QTest::newRow("one connection") << QList<QByteArray>{a + b + c} << a + b + c;
        QTest::newRow("cut off, joined after junk")
            << QList<QByteArray>{a + b + c.left(100), QByteArray("junk\xFF") + c.mid(200) + d + a}
            << a + b + d + a;
        QTest::newRow("junk between frames") << QList<QByteArray>{a + b + "xy" + c + d} << a + b + c + d;
        QTest::newRow("the end in the middle of a frame") << QList<QByteArray>{a + b + c.left(10)} << a + b;
        const QByteArray noFrames(5000, 'x');
        QTest::newRow("no frames") << QList<QByteArray>{noFrames, noFrames.left(7)}
                                   << noFrames + noFrames.left(7);
    }
    void joins() {
        QFETCH(QList<QByteArray>, connections);
        QFETCH(QByteArray, kept);
        for (const qsizetype piece : {qsizetype(1), qsizetype(97), qsizetype(100000)}) {
            recording::Mp3Joins joins;
            QByteArray out;
            for (const QByteArray &sent : connections) {
                out += Feed(joins, sent, piece);
                joins.connectionEnded();
            }
            out += joins.rest();
            QCOMPARE(out, kept);
        }
    }
};

QTEST_GUILESS_MAIN(Mp3JoinsTest)
#include "tst_mp3_joins.moc"
