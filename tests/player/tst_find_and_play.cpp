// Find and play from the player, against a directory server of the documented shape on 127.0.0.1
// (HTTPS with a certificate only this test trusts) whose station is the local Icecast stream: Play
// sounds on the null sink without touching Player.dll, and the display area says the station is not in
// the list and shows the station's logo (on the screen, and to the desktop as MPRIS's art); Add puts
// it into the list the window shows at once. A reply that cannot be read gives one
// message and writes nothing.

#include "common/station-file.h"
#include "directory/find-dialog.h"
#include "player/window/FrmFM.h"
#include "player/window/display-area.h"
#include "tests/platform/sink-recorder.h"
#include "tests/support/http-test-server.h"
#include "tests/support/mpris-calls.h"
#include "tests/support/screen-text.h"
#include "tests/support/test-certificate.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QBuffer>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

namespace {

const QColor kLogoColour(255, 0, 255);

// How many pixels of `image` are (nearly) the logo's colour.
int LogoPixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.red() > 220 && pixel.green() < 40 && pixel.blue() > 220;
        }
    return count;
}

const QString kSearch = QStringLiteral(
    "/json/stations/search?name=tone&order=clickcount&reverse=true&hidebroken=true&limit=200");

QByteArray FileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class FindAndPlayTest : public QObject {
    Q_OBJECT
private:
    QString radio;
    QSslConfiguration tls;
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<HttpTestServer> directory;
    TestPlayerWindow window;

    // The window with one station of its own, and the Find dialog searched for "tone"; "LOGO" in the
    // directory's reply is the address of a logo it serves.
    directory::FindDialog *search(const QByteArray &reply) {
        env = std::make_unique<TestEnvironment>();
        common::WriteStationFile(env->path("Player.dll"), {{"Own Radio", "http://127.0.0.1:9/"}});
        directory = std::make_unique<HttpTestServer>(tls);
        directory->route(kSearch, {200, QByteArray(reply).replace("LOGO", directory->url("/logo.png").toEncoded())});
        QImage logo(48, 48, QImage::Format_RGB32);
        logo.fill(kLogoColour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        directory->route("/logo.png", {200, png});
        qputenv("TUNELARK_DIRECTORY_URL", directory->url({}).toEncoded());
        window.load(env->programFolder());
        window->Form_Load();
        window->show();
        window->mnuFind->trigger();
        directory::FindDialog *find = window->FindWindow;
        // Beside the window, as a listener would put it to watch the display area.
        find->move(window->frameGeometry().right() + 10, 0);
        find->TxtName->setText("tone");
        find->CmdSearch_Click();
        return find;
    }

private slots:
    void initTestCase() {
        radio = qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL");
        QVERIFY2(!radio.isEmpty(), "needs the radio server of scripts/services/icecast.sh");
        TUNELARK_REQUIRE_SOUND_SERVER();
        tls = MakeTestServerTls();
        TrustInThisProcess(tls);
    }
    void cleanup() {
        window.reset();
        directory.reset();
        env.reset();
        qunsetenv("TUNELARK_DIRECTORY_URL");
    }

    void playThenAdd() {
        directory::FindDialog *find = search(
            "[{\"name\": \"Test Tone FM\", \"url\": \"" + radio.toUtf8() + "\", \"url_resolved\": \"" +
            radio.toUtf8() + "\", \"countrycode\": \"IN\", \"codec\": \"MP3\", \"bitrate\": 128, "
            "\"tags\": \"tone,test\", \"favicon\": \"LOGO\"}]");
        QVERIFY(find->isVisible());
        QTRY_COMPARE(find->LstFound->topLevelItemCount(), 1);
        const QTreeWidgetItem *found = find->LstFound->topLevelItem(0);
        QCOMPARE(found->text(0), QStringLiteral("Test Tone FM"));
        QCOMPARE(found->text(3), QStringLiteral("128 kbit/s"));
        find->LstFound->topLevelItem(0)->setSelected(true);
        const QByteArray stationsBefore = FileBytes(env->path("Player.dll"));

        SinkRecorder sink;
        QTest::mouseClick(find->CmdPlay, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window->IsPlaying(), 15000);
        QVERIFY2(sink.waitForSound(10000), "the station played from the search is not heard");
        QCOMPARE(window->Display->station(), QStringLiteral("Test Tone FM (not in your list)"));
        QTRY_VERIFY_WITH_TIMEOUT(!window->Session.LogoPath().isEmpty(), 10000);
        QTRY_VERIFY(LogoPixels(ScreenShot(window->Display)) >= 400);
        QTRY_VERIFY(mpris_calls::Property(mpris_calls::kPlayer, "Metadata")
                        .contains("'mpris:artUrl': <'" + QUrl::fromLocalFile(window->Session.LogoPath()).toString()));
        QCOMPARE(FileBytes(env->path("Player.dll")), stationsBefore);
        QCOMPARE(window->LstStations->count(), 1);

        QTest::mouseClick(find->CmdAdd, Qt::LeftButton);
        QCOMPARE(find->LblStatus->text(), QStringLiteral("1 new station(s) added."));
        QCOMPARE(window->LstStations->count(), 2);
        QCOMPARE(window->LstStations->item(1)->text(), QStringLiteral("Test Tone FM"));
        const auto kept = common::ReadStationFile(env->path("Player.dll"));
        QVERIFY(kept && kept->size() == 2 && kept->at(1).address == radio);
        QCOMPARE(window->Display->station(), QStringLiteral("Test Tone FM"));
        QVERIFY(window->IsPlaying());
        QVERIFY(env->boxes.isEmpty());
    }

    void unreadableReplyGivesOneMessage() {
        directory::FindDialog *find = search("[{\"name\": \"Cut");
        QTRY_COMPARE(env->boxes.size(), 1);
        QVERIFY(env->boxes[0].text.contains("The directory's answer could not be read"));
        QCOMPARE(find->LstFound->topLevelItemCount(), 0);
        QCOMPARE(window->LstStations->count(), 1);
    }
};

QTEST_MAIN(FindAndPlayTest)
#include "tst_find_and_play.moc"
