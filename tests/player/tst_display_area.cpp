// The display area as the listener sees it on the X server: while a tone station plays, the station's
// name, its song title and its codec and rate are read back from the screen with tesseract, in the
// skin's colours (not a black box); "Connecting…" shows while it opens; "Paused" while paused and how
// far behind live the station is heard once it goes on; a right-click on it opens the View menu; a
// station with a picture shows its video there instead.

#include "common/station-file.h"
#include "platform/media/media-player-control.h"
#include "player/now-playing/now-playing-line.h"
#include "player/window/FrmFM.h"
#include "player/window/display-area.h"
#include "player/window/picture-box.h"
#include "tests/platform/media/media-fixtures.h"
#include "tests/support/icecast-admin.h"
#include "tests/support/screen-text.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVector3D>
#include <QtTest>

class DisplayAreaTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

    void play(const QString &address) {
        env = std::make_unique<TestEnvironment>();
        common::WriteStationFile(env->path("Player.dll"), {{"Tone Radio", address}});
        window.load(env->programFolder());
        window->Form_Load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->PicPlay_Click();
    }
    QString screenLine(const QRect &line) { return ReadLine(ScreenShot(window->Display, line)); }
    // Whether the screen shows the state line in the skin's colours: every pixel a blend of its
    // background and text colours (the letters' edges are smoothed), the strongest mostly text colour.
    bool stateInSkinColours() {
        const QImage shot = ScreenShot(window->Display, window->Display->stateRect());
        const QColor back = window->Display->palette().color(window->Display->backgroundRole());
        const QColor fore = window->Display->palette().color(window->Display->foregroundRole());
        const QVector3D from(back.red(), back.green(), back.blue());
        const QVector3D towards = QVector3D(fore.red(), fore.green(), fore.blue()) - from;
        float strongest = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                const QVector3D away = QVector3D(qRed(pixel), qGreen(pixel), qBlue(pixel)) - from;
                const float share = QVector3D::dotProduct(away, towards) / towards.lengthSquared();
                if ((away - share * towards).length() > 24)
                    return false;
                strongest = std::max(strongest, share);
            }
        return strongest >= 0.6F;
    }

private slots:
    void initTestCase() {
        const QString missing = MissingServices(true);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
    void cleanup() {
        window.reset();
        env.reset();
    }

    void toneStationShowsItsNameTitleAndFormat() {
        const QString error = SetIcecastTitle(QStringLiteral("Blue Bird"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        play(IcecastUrl());
        QCOMPARE(window->Display->state(), FrmFM::kConnecting);
        QVERIFY(window->Display->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(window->LblNowPlaying->text(), QStringLiteral("Blue Bird"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->Display->state(), QStringLiteral("MP3 · 128 kbit/s"), 10000);

        QVERIFY(!UniformlyDark(ScreenShot(window->Display)));
        const QRect title = window->LblNowPlaying->geometry();
        QCOMPARE(screenLine(title), QStringLiteral("Blue Bird"));
        QCOMPARE(screenLine(window->Display->stationRect()), QStringLiteral("Tone Radio"));
        const QString format = screenLine(window->Display->stateRect());
        QVERIFY2(format.startsWith("MP3") && format.endsWith("128 kbit/s"), qPrintable(format));

        // A real right-click on the display area opens the View menu.
        const QPoint centre = window->Display->mapToGlobal(window->Display->rect().center());
        QCOMPARE(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(centre.x()),
                                              QString::number(centre.y()), "click", "3"}),
                 0);
        QTRY_VERIFY(window->mnuView->isVisible());
        window->mnuView->hide();

        window->PicStop_Click();
        QVERIFY(window->Display->isHidden());
    }

    // Paused, the state line says so; going on, it says how far behind live the station is heard
    // (the minus sign read as any dash); live again, the format comes back.
    void timeShiftShowsPausedAndHowFarBehind() {
        play(IcecastUrl());
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(window->Display->state(), QStringLiteral("MP3 · 128 kbit/s"), 10000);
        window->Session.Pause();
        QCOMPARE(window->Display->state(), FrmFM::kPaused);
        QTRY_COMPARE(screenLine(window->Display->stateRect()), FrmFM::kPaused);
        QVERIFY(stateInSkinColours());
        QTest::qWait(3000);
        window->Session.GoOn();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        // The time behind as shown, against the session's a moment later: the same, but for a second
        // that may tick over between the two.
        const QString behind = window->Display->state();
        const qint64 behindMs = window->Session.BehindLiveMs();
        QVERIFY2(behind.startsWith(QChar(0x2212)) &&
                     (FrmFM::BehindLiveText(behindMs) == behind || FrmFM::BehindLiveText(behindMs - 1000) == behind ||
                      FrmFM::BehindLiveText(behindMs + 1000) == behind),
                 qPrintable(behind));
        QVERIFY2(window->Session.BehindLiveMs() >= 3000, qPrintable(behind));
        // Read while the time behind stays the same on the screen.
        const auto readAsShown = [this](const QString &read) {
            static const QRegularExpression dash(QStringLiteral("^[-\u2212\u2013\u2014~]"));
            return dash.match(read).hasMatch() && read.mid(1) == window->Display->state().mid(1);
        };
        QString read;
        QTRY_VERIFY2(readAsShown(read = screenLine(window->Display->stateRect())), qPrintable(read));
        QVERIFY(stateInSkinColours());

        window->Session.GoLive();
        QTRY_COMPARE_WITH_TIMEOUT(window->Display->state(), QStringLiteral("MP3 · 128 kbit/s"), 10000);
    }

    void timeBehindLiveReadsAsMinutesAndSeconds_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "\u22120:00";
        QTest::newRow("under a second") << qint64(999) << "\u22120:00";
        QTest::newRow("a minute and more") << qint64(80000) << "\u22121:20";
        QTest::newRow("nearly an hour") << qint64(3599999) << "\u221259:59";
        QTest::newRow("hours") << qint64(4 * 3600000 + 5000) << "\u22124:00:05";
    }
    void timeBehindLiveReadsAsMinutesAndSeconds() {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(FrmFM::BehindLiveText(milliseconds), text);
    }

    // A station with a picture: the video shows where the display area would be.
    void videoStationShowsItsPicture() {
        QTemporaryDir dir;
        const QString clip = dir.filePath("clip.mkv");
        QVERIFY(MakeMedia({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=20", "-f", "lavfi",
                           "-i", "sine=frequency=440:duration=20", "-c:v", "mpeg4", "-c:a", "mp2"},
                          clip));
        play(clip);
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(window->Display->isHidden(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!UniformlyDark(ScreenShot(window->PicHolder)), 10000);
    }
};

QTEST_MAIN(DisplayAreaTest)
#include "tst_display_area.moc"
