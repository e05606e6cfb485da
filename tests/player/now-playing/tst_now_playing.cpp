// The song history file, the reconnect timetable and the title line, without a station: what is kept,
// what is read back from a damaged or foreign file, when retries come, how a long title slides.

#include "player/now-playing/artist-title.h"
#include "player/now-playing/now-playing-line.h"
#include "player/now-playing/reconnect-policy.h"
#include "player/now-playing/song-history.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using now_playing::NowPlayingLine;
using now_playing::ReconnectPolicy;
using now_playing::Song;
using now_playing::SongHistory;

namespace {

// Builds a song at 20:minute on one fixed day at offset +01:00 (3600 s), the same offset the
// damaged file below writes; minute must stay within 0 to 59 for QTime.
Song At(int minute, const QString &station, const QString &title) {
    return {QDateTime(QDate(2026, 12, 10), QTime(20, minute), Qt::OffsetFromUTC, 3600), station, title};
}

} // namespace

class NowPlayingTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // All cases share one temporary folder per test object, so each case uses its own file name
    // under it.
    QString file(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Of 105 songs only kMaxSongs stay, newest first; with Song 5 the last one kept, Song 0 to
    // Song 4 are the ones dropped.
    void keepsTheLastHundredNewestFirst() {
        SongHistory history(file("a/b/history.tsv")); // folders made on the first save
        for (int i = 0; i < 105; ++i)
            QVERIFY(history.add(At(i % 60, "Radio\tOne", QStringLiteral("Song %1").arg(i))));
        QVERIFY(history.add(At(59, "Radio\tOne", "Song 104"))); // the same song again: no new line
        QCOMPARE(history.songs().size(), SongHistory::kMaxSongs);
        QCOMPARE(history.songs().first().title, QStringLiteral("Song 104"));
        QCOMPARE(history.songs().last().title, QStringLiteral("Song 5"));

        // A second history on the same path reads the saved file back; the first song keeps minute
        // 44 (104 % 60) from its first add, not the 59 of the repeated add.
        SongHistory again(file("a/b/history.tsv"));
        again.load();
        QCOMPARE(again.songs().size(), SongHistory::kMaxSongs);
        QCOMPARE(again.songs().first(), At(44, "Radio One", "Song 104")); // the tab could not stay
        QCOMPARE(QDir(file("a/b")).entryList(QDir::Files), QStringList{"history.tsv"}); // no temporary left
    }

    void readsWhatItCanOfADamagedFile() {
        QFile damaged(file("damaged.tsv"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Of these seven lines only the first and last are valid: a bad time, only two fields, an
        // empty title, binary bytes and a fourth field each cause a line to be skipped, and the
        // last line has no newline at its end.
        damaged.write("2026-12-10T20:01:00+01:00\tRadio\tGood One\n"
                      "not a time\tRadio\tBad Time\n"
                      "2026-12-10T20:02:00+01:00\tOnly two fields\n"
                      "2026-12-10T20:03:00+01:00\tRadio\t\n"
                      "\xff\xfe\x02\x01 binary\n"
                      "2026-12-10T20:04:00+01:00\tRadio\tGood Two\tExtra\n"
                      "2026-12-10T20:05:00+01:00\tRadio\tGood Three");
        damaged.close();
        SongHistory history(file("damaged.tsv"));
        history.load();
        QCOMPARE(history.songs(), (QList<Song>{At(1, "Radio", "Good One"), At(5, "Radio", "Good Three")}));

        // A file that does not exist loads as an empty history.
        SongHistory missing(file("none.tsv"));
        missing.load();
        QVERIFY(missing.songs().isEmpty());
    }

    void keepsSongsInMemoryWhenTheFileCannotBeWritten() {
        QFile blocker(file("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        // The path needs a folder where a file already is, so saving fails; add reports false, yet
        // the song stays in memory.
        SongHistory history(file("blocker/history.tsv"));
        QVERIFY(!history.add(At(1, "Radio", "Song")));
        QCOMPARE(history.songs().size(), 1);
    }

    void splitsArtistAndTitle_data() {
        QTest::addColumn<QString>("streamTitle");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::newRow("artist and title") << "Band - Song" << "Band" << "Song";
        // The split is made at the first " - " only; a hyphen without blanks never splits, and
        // when either side is empty the whole trimmed text becomes the title.
        QTest::newRow("at the first separator") << "A - B - C" << "A" << "B - C";
        QTest::newRow("hyphen without blanks") << "Jay-Z" << "" << "Jay-Z";
        QTest::newRow("no artist") << " - Song" << "" << "- Song";
        QTest::newRow("no title") << "Band - " << "" << "Band -";
        QTest::newRow("empty") << "" << "" << "";
    }

    void splitsArtistAndTitle() {
        QFETCH(QString, streamTitle);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        const now_playing::ArtistTitle split = now_playing::SplitArtistTitle(streamTitle);
        QCOMPARE(split.artist, artist);
        QCOMPARE(split.title, title);
    }

    void reconnectTimetable() {
        // The limit is read from this variable when it is set, so it is cleared first to see the
        // default of five minutes.
        qunsetenv("TUNELARK_RECONNECT_LIMIT_MS");
        ReconnectPolicy policy;
        QCOMPARE(policy.limitMs(), 5 * 60 * 1000);
        QCOMPARE(policy.nextDelayMs(), std::nullopt); // no drop yet
        policy.start();
        QList<int> delays;
        for (int i = 0; i < 7; ++i)
            delays.append(policy.nextDelayMs().value_or(-1));
        // Delays double from 1 s and stop growing at 30 s.
        QCOMPARE(delays, (QList<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
        policy.stop();
        QCOMPARE(policy.nextDelayMs(), std::nullopt);

        // No attempt is planned past the limit, counted from the drop.
        qputenv("TUNELARK_RECONNECT_LIMIT_MS", "2500");
        // With a 2500 ms limit, only two delays are planned before nullopt.
        ReconnectPolicy shortPolicy;
        shortPolicy.start();
        QCOMPARE(shortPolicy.nextDelayMs(), 1000);
        QCOMPARE(shortPolicy.nextDelayMs(), 2000);
        QCOMPARE(shortPolicy.nextDelayMs(), std::nullopt);
        shortPolicy.start(); // a new drop starts the timetable again
        QCOMPARE(shortPolicy.nextDelayMs(), 1000);
        // Cleared again so the short limit does not reach other cases.
        qunsetenv("TUNELARK_RECONNECT_LIMIT_MS");
    }

    void lineHidesSlidesAndStops() {
        QWidget display;
        display.resize(180, 138);
        NowPlayingLine line(&display);
        line.setGeometry(0, 0, 180, 20);
        display.show();
        // With no text the line is hidden, even on a display that is shown.
        QVERIFY(!line.isVisible());

        line.setText("Short");
        QVERIFY(line.isVisible());
        QVERIFY(!line.sliding());

        // Twenty W's followed by a long title are wider than the 180-pixel line, so it slides;
        // QTRY waits for the timer to move the offset past 3.
        line.setText(QString(20, u'W') + " - A Title Far Too Long For The Display Area");
        QVERIFY(line.sliding());
        QTRY_VERIFY(line.offset() > 3);

        // Out of sight it waits where it is, and goes on from there when seen again.
        display.hide();
        QVERIFY(!line.sliding());
        const int offset = line.offset();
        display.show();
        QVERIFY(line.sliding());
        QCOMPARE(line.offset(), offset);
        line.setText(line.text() + " Again"); // a new title starts from its beginning
        QCOMPARE(line.offset(), 0);
        QVERIFY(line.sliding());

        // Empty text hides the line, stops it and puts the offset back to 0.
        line.setText(QString());
        QVERIFY(!line.isVisible());
        QVERIFY(!line.sliding());
        QCOMPARE(line.offset(), 0);
    }
};

// QTEST_MAIN makes a full application object, which the widgets in the line test need.
QTEST_MAIN(NowPlayingTest)
#include "tst_now_playing.moc"
