// The servers behind a name, through this machine's resolver: "localhost" is answered from the hosts
// file, so nothing leaves the machine. Its addresses (one or two) all name localhost, listed once, and
// only when that name lies in the domain asked for.

#include "platform/dns/server-names.h"

#include <QtTest>
#include <memory>
#include <optional>

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// that the slot of the same name reads with QFETCH.
class ServerNamesTest : public QObject {
    Q_OBJECT
private slots:
    void isInDomain_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("inDomain");
        QTest::newRow("a server of the domain") << "de1.api.radio-browser.info"
                                                << "radio-browser.info" << true;
        QTest::newRow("the domain itself") << "radio-browser.info"
                                           << "radio-browser.info" << true;
        QTest::newRow("another letter case") << "DE1.API.Radio-Browser.INFO"
                                             << "radio-browser.info" << true;
        // The host ends in the same letters as the domain but not at a dot, so IsInDomain must
        // match whole labels rather than a plain suffix.
        QTest::newRow("a name that only ends in the same letters") << "evilradio-browser.info"
                                                                   << "radio-browser.info" << false;
        // The domain appears whole inside the host but does not end it, so the match must be
        // anchored at the end of the name.
        QTest::newRow("the domain inside another") << "de1.api.radio-browser.info.example.com"
                                                   << "radio-browser.info" << false;
        QTest::newRow("another domain") << "mirror.example.org"
                                        << "radio-browser.info" << false;
        // An empty host or an empty domain is never in a domain, even though an empty domain is a
        // suffix of every name.
        QTest::newRow("no name") << ""
                                 << "radio-browser.info" << false;
        QTest::newRow("no domain") << "radio-browser.info"
                                   << "" << false;
    }
    void isInDomain() {
        QFETCH(QString, host);
        QFETCH(QString, domain);
        QFETCH(bool, inDomain);
        QCOMPARE(platform::dns::IsInDomain(host, domain), inDomain);
    }

    void namesOfEachAddressOnceInTheDomain_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("its own domain") << "localhost" << QStringList{"localhost"};
        // "localhost" ends in "host" with no dot before it, so this row expects no names rather
        // than a partial match.
        QTest::newRow("a domain it only ends in") << "host" << QStringList{};
        QTest::newRow("another domain") << "radio-browser.info" << QStringList{};
    }
    void namesOfEachAddressOnceInTheDomain() {
        QFETCH(QString, domain);
        QFETCH(QStringList, names);
        // The answer is tied to this object, which lives on the stack for the whole wait.
        QObject context;
        std::optional<QStringList> found;
        platform::dns::LookUpServerNames(QStringLiteral("localhost"), domain, &context,
                                         [&found](const QStringList &answer) { found = answer; });
        // The callback must not run inside LookUpServerNames; it comes later through the event
        // loop, which QTRY_VERIFY_WITH_TIMEOUT spins for up to 10 seconds.
        QVERIFY(!found); // never answered while asking
        QTRY_VERIFY_WITH_TIMEOUT(found.has_value(), 10000);
        QCOMPARE(*found, names);
    }

    void noAnswerOnceTheContextIsGone() {
        auto context = std::make_unique<QObject>();
        bool answered = false;
        platform::dns::LookUpServerNames(QStringLiteral("localhost"), QStringLiteral("localhost"),
                                         context.get(),
                                         [&answered](const QStringList &) { answered = true; });
        // Destroying the context before the lookup finishes must drop the answer; the 500 ms wait
        // runs the event loop so that a late answer would have arrived.
        context.reset();
        QTest::qWait(500);
        QVERIFY(!answered);
    }
};

// QTEST_GUILESS_MAIN starts a QCoreApplication without a GUI, and the .moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(ServerNamesTest)
#include "server-names-test.moc"
