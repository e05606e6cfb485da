// The platform a program chooses under a Wayland session: X11 for itself while its QApplication is made,
// and afterwards nothing of that choice in the environment its own programs inherit, while a platform
// the user named stays throughout.

#include "platform/startup/x11-session.h"

#include <QtTest>

namespace {

const char *const kVariables[] = {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// The variable's value, or "(unset)".
QString Platform() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qEnvironmentVariable("QT_QPA_PLATFORM")
                                                        : QStringLiteral("(unset)");
}

} // namespace

class X11SessionTest : public QObject {
    Q_OBJECT
private slots:
    // The test command's own session does not count.
    void init() {
        for (const char *variable : kVariables)
            qunsetenv(variable);
    }

    void choiceLastsUntilTheApplicationExists_data() {
        QTest::addColumn<QStringList>("session"); // the three variables' values, "(unset)" for none
        QTest::addColumn<QString>("whileMade");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("Wayland session") << QStringList{"wayland", "wayland-0", "(unset)"} << "xcb"
                                         << "(unset)";
        QTest::newRow("only its display named") << QStringList{"(unset)", "wayland-0", "(unset)"} << "xcb"
                                                << "(unset)";
        QTest::newRow("only its session type, in capitals")
            << QStringList{"Wayland", "(unset)", "(unset)"} << "xcb"
            << "(unset)";
        QTest::newRow("an empty platform is none") << QStringList{"wayland", "wayland-0", ""} << "xcb"
                                                   << "(unset)";
        QTest::newRow("the user's X11 passes on") << QStringList{"wayland", "wayland-0", "xcb"} << "xcb"
                                                  << "xcb";
        QTest::newRow("the user's Wayland stays")
            << QStringList{"wayland", "wayland-0", "wayland"} << "wayland"
            << "wayland";
        QTest::newRow("X11 session") << QStringList{"x11", "(unset)", "(unset)"} << "(unset)"
                                     << "(unset)";
    }
    void choiceLastsUntilTheApplicationExists() {
        QFETCH(QStringList, session);
        QFETCH(QString, whileMade);
        QFETCH(QString, afterwards);
        for (int index = 0; index < 3; ++index)
            if (session[index] != "(unset)")
                qputenv(kVariables[index], session[index].toUtf8());
        const platform::startup::PlatformChoice choice = platform::startup::ChooseX11UnderWayland();
        QCOMPARE(Platform(), whileMade);
        choice.leaveChildrenTheirPlatform();
        QCOMPARE(Platform(), afterwards);
    }
};

QTEST_GUILESS_MAIN(X11SessionTest)
#include "x11-session-test.moc"
