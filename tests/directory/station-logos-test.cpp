// Station logos: what Qt's image reader is allowed to show (a table of real and hostile images), and
// the fetch from a logo server on 127.0.0.1: a logo is fetched once and cached as PNG; a 10 MB "PNG",
// a cut JPEG and an SVG bomb give no logo and leave nothing in the cache.

#include "directory/station-logos.h"
#include "tests/support/http-test-server.h"
#include "tests/support/test-environment.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray Encoded(const QSize &size, const char *format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Ten thousand nested groups of a thousand copies each: "billion laughs" for a vector image.
const QByteArray kSvgBomb =
    "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
    "<defs><g id=\"a\"><rect width=\"1\" height=\"1\"/></g></defs>" +
    QByteArray("<use href=\"#a\"/>").repeated(10000) + "</svg>";

} // namespace


class StationLogosTest : public QObject {
    Q_OBJECT
private slots:
    void readerShowsOnlyWholeSmallImages_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        const QByteArray jpeg = Encoded({64, 64}, "JPEG");
        QTest::newRow("PNG") << Encoded({64, 64}, "PNG") << true;
        QTest::newRow("JPEG") << jpeg << true;
        QTest::newRow("largest") << Encoded({512, 512}, "PNG") << true;
        QTest::newRow("too wide") << Encoded({513, 20}, "PNG") << false;
        QTest::newRow("cut JPEG") << jpeg.left(jpeg.size() / 2) << false;
        QTest::newRow("cut PNG") << Encoded({64, 64}, "PNG").chopped(20) << false;
        QTest::newRow("SVG") << kSvgBomb << false;
        QTest::newRow("HTML") << QByteArray("<html><body>Not found</body></html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void readerShowsOnlyWholeSmallImages() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        QCOMPARE(!directory::ReadLogo(bytes).isNull(), shown);
    }

    void fetchedOnceAndCached_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        QTest::newRow("a logo") << "/logo.png" << true;
        QTest::newRow("10 MB PNG") << "/big.png" << false;
        QTest::newRow("cut JPEG") << "/cut.jpg" << false;
        QTest::newRow("SVG bomb") << "/bomb.svg" << false;
        QTest::newRow("gone") << "/missing.png" << false;
    }
    void fetchedOnceAndCached() {
        QFETCH(QString, path);
        QFETCH(bool, found);
        TestEnvironment env;
        HttpTestServer logos;
        logos.route("/logo.png", {200, Encoded({64, 64}, "PNG")});
        logos.route("/big.png", {200, Encoded({64, 64}, "PNG") + QByteArray(10 << 20, '\0')});
        const QByteArray jpeg = Encoded({64, 64}, "JPEG");
        logos.route("/cut.jpg", {200, jpeg.left(jpeg.size() / 2)});
        logos.route("/bomb.svg", {200, kSvgBomb});
        const QString station = QStringLiteral("http://127.0.0.1:9/radio");
        QVERIFY(directory::RememberLogos({{"Radio", station, {}, {}, 0, {}, logos.url(path).toString()}}));
        QCOMPARE(directory::LogoAddressFor(station), logos.url(path).toString());

        directory::LogoFetch fetch(station);
        QSignalSpy spy(&fetch, &directory::LogoFetch::found);
        QCOMPARE(spy.wait(found ? 5000 : 2000), found);
        QCOMPARE(QFile::exists(directory::CachedLogoPath(station)), found);
        if (!found)
            return;
        QCOMPARE(spy.first().first().toString(), directory::CachedLogoPath(station));
        QCOMPARE(QImage(directory::CachedLogoPath(station)).size(), QSize(64, 64));
        // Cached: found again without asking the server.
        const int asked = logos.requests.size();
        directory::LogoFetch again(station);
        QSignalSpy second(&again, &directory::LogoFetch::found);
        QVERIFY(second.wait(2000));
        QCOMPARE(logos.requests.size(), asked);
    }
};

QTEST_GUILESS_MAIN(StationLogosTest)
#include "station-logos-test.moc"
