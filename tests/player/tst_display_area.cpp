// The display area as the listener sees it on the X server: while a tone station plays, the station's
// name, its song title and its codec and rate are read back from the screen with tesseract, in the
// skin's colours (not a black box); "Connecting…" shows while it opens; a right-click on it opens the
// View menu; a station with a picture shows its video there instead.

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
#include <QTemporaryDir>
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
