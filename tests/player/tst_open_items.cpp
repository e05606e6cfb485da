// What the player's command line asks it to open: the items after the program's name that are no
// options, files made absolute in the working folder of the copy started, file:// URLs as paths.

#include "player/startup/open-items.h"

#include <QDir>
#include <QtTest>

class OpenItemsTest : public QObject {
    Q_OBJECT
private slots:
    void items_data() {
        const QString here = QDir::currentPath();
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("nothing") << QStringList{"Tunelark"} << QStringList{};
        QTest::newRow("relative file")
            << QStringList{"Tunelark", "radio.pls"} << QStringList{here + "/radio.pls"};
        QTest::newRow("absolute file")
            << QStringList{"Tunelark", "/tmp/a b/radio.m3u"} << QStringList{"/tmp/a b/radio.m3u"};
        QTest::newRow("file URL") << QStringList{"Tunelark", "file:///tmp/a%20b/radio%20one.xspf"}
                                  << QStringList{"/tmp/a b/radio one.xspf"};
        QTest::newRow("addresses") << QStringList{"Tunelark", "http://127.0.0.1:8000/m", "mms://h/x"}
                                   << QStringList{"http://127.0.0.1:8000/m", "mms://h/x"};
        QTest::newRow("a colon is no scheme")
            << QStringList{"Tunelark", "a:b.pls"} << QStringList{here + "/a:b.pls"};
        QTest::newRow("options left out")
            << QStringList{"Tunelark", "-x", "--sync", "radio.pls", ""} << QStringList{here + "/radio.pls"};
        QTest::newRow("after --") << QStringList{"Tunelark", "--", "-odd.pls"}
                                  << QStringList{here + "/-odd.pls"};
    }
    void items() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, items);
        QCOMPARE(player::ItemsToOpen(arguments), items);
    }
};

QTEST_GUILESS_MAIN(OpenItemsTest)
#include "tst_open_items.moc"
