/*
 * Tests GetSetting and SaveSetting, which keep values by application, section and key in an INI
 * file under the XDG config folder. init gives each test a new temporary folder through
 * XDG_CONFIG_HOME, so no state passes between tests and StoredText can read the file the store
 * wrote. The cases are missing values reading as empty, values kept exactly, names matched without
 * case, a save of the stored value leaving the file untouched, and an uncreatable folder raising
 * RuntimeError.
 */
#include "common/runtime-error.h"
#include "common/settings-store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace common;

class SettingsStoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_configHome;

    // Reads the store's file directly so a test can check what was written; a file that is missing
    // or cannot be opened gives an empty array instead of a failure.
    QByteArray StoredText() const {
        QFile file(m_configHome->filePath(QStringLiteral("Tunelark/Tunelark.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Every test starts without settings, in a folder of its own.
    void init() {
        // Replacing the pointer destroys the previous QTemporaryDir, which removes that folder and
        // everything in it.
        m_configHome = std::make_unique<QTemporaryDir>();
        QVERIFY(m_configHome->isValid());
        // The file path read by StoredText is under this folder, so the store is expected to look
        // up its file through XDG_CONFIG_HOME.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome->path()));
    }

    // A saved key must not answer for a different key, section or application; each of these
    // misses reads as an empty QString.
    void readsEmptyWhenMissing() {
        QCOMPARE(GetSetting(kApplication, QStringLiteral("Colors"), QStringLiteral("BackColor")), QString());
        SaveSetting(kApplication, QStringLiteral("Colors"), QStringLiteral("BackColor"), QStringLiteral("1"));
        QCOMPARE(GetSetting(kApplication, QStringLiteral("Colors"), QStringLiteral("ForeColor")), QString());
        QCOMPARE(GetSetting(kApplication, QStringLiteral("Window"), QStringLiteral("BackColor")), QString());
        QCOMPARE(GetSetting(QStringLiteral("Other"), QStringLiteral("Colors"), QStringLiteral("BackColor")),
                 QString());
    }

    // Each row is a value an INI writer could alter: blanks at either end, commas that could be
    // read as a list, quotes, comment characters, backslashes, a leading @ like a stored variant,
    // a section-like bracket, a line break, non-ASCII text and the empty string.
    void keepsValuesExactly_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "16777215";
        QTest::newRow("trailing blank") << "1 ";
        QTest::newRow("leading blank") << " 1";
        QTest::newRow("only blanks") << "   ";
        QTest::newRow("comma") << "a,b";
        QTest::newRow("comma and blank") << "Rock, Pop";
        QTest::newRow("equals") << "a=b";
        QTest::newRow("double quotes") << "\"quoted\"";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("semicolon and hash") << "a;b#c";
        QTest::newRow("backslash") << "C:\\Music\\";
        QTest::newRow("at sign first") << "@Variant(x)";
        QTest::newRow("brackets") << "[Section]";
        QTest::newRow("url") << "http://example.com/a?x=1&y=2";
        QTest::newRow("line break") << "one\ntwo";
        QTest::newRow("non-ASCII") << "Café – Ünïcödé 📻";
        QTest::newRow("empty") << "";
    }
    void keepsValuesExactly() {
        QFETCH(QString, value);
        SaveSetting(kApplication, QStringLiteral("Values"), QStringLiteral("Value"), value);
        // A second key written after the value shows that the value did not spill into the next
        // entry, as an unescaped line break would.
        SaveSetting(kApplication, QStringLiteral("Values"), QStringLiteral("Next"), QStringLiteral("after"));
        QCOMPARE(GetSetting(kApplication, QStringLiteral("Values"), QStringLiteral("Value")), value);
        QCOMPARE(GetSetting(kApplication, QStringLiteral("Values"), QStringLiteral("Next")),
                 QStringLiteral("after"));
    }

    void matchesNamesWithoutCase() {
        SaveSetting(kApplication, QStringLiteral("Colors"), QStringLiteral("BackColor"), QStringLiteral("1"));
        QCOMPARE(GetSetting(kApplication, QStringLiteral("COLORS"), QStringLiteral("Backcolor")),
                 QStringLiteral("1"));

        // Saving with lowercase names must overwrite the first entry instead of adding a second
        // one under a differently cased name.
        SaveSetting(kApplication, QStringLiteral("colors"), QStringLiteral("backcolor"), QStringLiteral("2"));
        QCOMPARE(GetSetting(kApplication, QStringLiteral("Colors"), QStringLiteral("BackColor")),
                 QStringLiteral("2"));
        // Lowercasing the file text first lets the counts catch a duplicate in any case.
        const QByteArray stored = StoredText().toLower();
        QCOMPARE(stored.count("backcolor"), 1);
        QCOMPARE(stored.count("[colors]"), 1);
    }

    // The player stores some values at every start: one already stored leaves the file as it is.
    void storingTheStoredValueLeavesTheFile() {
        // The file is written by hand with a comment line and names cased differently from the
        // save below, so any rewrite by the store would change these bytes.
        const QByteArray written = "[Install]\nLocation=/opt/tunelark\n; the listener's note\n";
        QFile file(m_configHome->filePath(QStringLiteral("Tunelark/Tunelark.ini")));
        QVERIFY(QDir().mkpath(m_configHome->filePath(QStringLiteral("Tunelark"))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(written);
        file.close();
        SaveSetting(kApplication, QStringLiteral("install"), QStringLiteral("LOCATION"),
                    QStringLiteral("/opt/tunelark"));
        QCOMPARE(StoredText(), written);
        // A different value is then saved and must read back, showing that the first save was
        // skipped only because the value matched.
        SaveSetting(kApplication, QStringLiteral("Install"), QStringLiteral("Location"),
                    QStringLiteral("/opt/other"));
        QCOMPARE(GetSetting(kApplication, QStringLiteral("Install"), QStringLiteral("Location")),
                 QStringLiteral("/opt/other"));
    }

    void throwsWhenUnwritable() {
        // Root passes every permission check, so the settings folder is made impossible to create instead.
        const QString configHome = m_configHome->filePath(QStringLiteral("plain-file"));
        QFile file(configHome);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
        // The failed save must throw RuntimeError, and afterwards nothing may be readable under
        // that key.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, SaveSetting(kApplication, QStringLiteral("Colors"),
                                                           QStringLiteral("BackColor"), QStringLiteral("1")));
        QCOMPARE(GetSetting(kApplication, QStringLiteral("Colors"), QStringLiteral("BackColor")), QString());
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings-store-test.moc"
