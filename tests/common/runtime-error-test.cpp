/*
 * Checks the table that maps runtime error numbers to their fixed English texts. Numbers outside
 * the table, including zero, 1000 and negatives, fall back to the generic application-defined
 * text. It also checks that a RuntimeError built from a number carries the number, the same text
 * and the source it was given, with what() returning that text.
 */
#include "common/runtime-error.h"

#include <QTest>

using namespace common;

class RuntimeErrorTest : public QObject {
    Q_OBJECT

private slots:
    // Both ErrorDescription and RuntimeError::fromNumber must give each row's text; the last three
    // rows show that any unlisted number gets the same fallback.
    void describesNumbers_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("5") << 5 << "Invalid procedure call or argument";
        QTest::newRow("6") << 6 << "Overflow";
        QTest::newRow("7") << 7 << "Out of memory";
        QTest::newRow("9") << 9 << "Subscript out of range";
        QTest::newRow("11") << 11 << "Division by zero";
        QTest::newRow("13") << 13 << "Type mismatch";
        QTest::newRow("52") << 52 << "Bad file name or number";
        QTest::newRow("53") << 53 << "File not found";
        QTest::newRow("55") << 55 << "File already open";
        QTest::newRow("57") << 57 << "Device I/O error";
        QTest::newRow("61") << 61 << "Disk full";
        QTest::newRow("62") << 62 << "Input past end of file";
        QTest::newRow("70") << 70 << "Permission denied";
        QTest::newRow("75") << 75 << "Path/File access error";
        QTest::newRow("76") << 76 << "Path not found";
        QTest::newRow("380") << 380 << "Invalid property value";
        QTest::newRow("unknown 0") << 0 << "Application-defined or object-defined error";
        QTest::newRow("unknown 1000") << 1000 << "Application-defined or object-defined error";
        QTest::newRow("unknown -5") << -5 << "Application-defined or object-defined error";
    }
    void describesNumbers() {
        QFETCH(int, number);
        QFETCH(QString, description);
        QCOMPARE(ErrorDescription(number), description);
        // fromNumber must take its description from the same table as ErrorDescription, so one
        // expected text serves both checks.
        const RuntimeError error = RuntimeError::fromNumber(number, QStringLiteral("Caller"));
        QCOMPARE(error.number(), number);
        QCOMPARE(error.description(), description);
        QCOMPARE(error.source(), QStringLiteral("Caller"));
        QCOMPARE(QString::fromUtf8(error.what()), description);
    }

    void whatHoldsUtf8() {
        // 1000 has no entry in the table, yet what() must return the text passed here rather than
        // the fallback, as UTF-8 bytes of the non-ASCII characters.
        const RuntimeError error(1000, QStringLiteral("Café – Ünïcödé"));
        QCOMPARE(QByteArray(error.what()), QStringLiteral("Café – Ünïcödé").toUtf8());
    }
};

QTEST_GUILESS_MAIN(RuntimeErrorTest)
#include "runtime-error-test.moc"
