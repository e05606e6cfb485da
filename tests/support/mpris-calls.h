#pragma once
// The player's MPRIS service driven as desktops drive it, with gdbus and playerctl, while the test's
// event loop goes on answering the player's side.

#include "platform/dbus/mpris.h"

#include <QProcess>
#include <QStringList>
#include <QTest>

namespace mpris_calls {

inline const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Runs `program` to its end (10 s at most); what it printed, or why it did not run.
inline QString Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return program + QStringLiteral(" did not start: ") + process.errorString();
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
        return program + QStringLiteral(" gave no answer within 10 s");
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

inline QString Gdbus(const QStringList &arguments) { return Run(QStringLiteral("gdbus"), arguments); }

// Calls `method` ("org.mpris.MediaPlayer2.Player.Play", …) of the player's object.
inline QString Call(const QString &method) {
    return Gdbus({"call", "--session", "--dest", platform::dbus::Mpris::kServiceName, "--object-path",
                  platform::dbus::Mpris::kObjectPath, "--method", method});
}

// The property `name` of `interface`, as gdbus prints it ("(<'Playing'>,)").
inline QString Property(const QString &interface, const QString &name) {
    return Gdbus({"call", "--session", "--dest", platform::dbus::Mpris::kServiceName, "--object-path",
                  platform::dbus::Mpris::kObjectPath, "--method", "org.freedesktop.DBus.Properties.Get",
                  interface, name});
}

} // namespace mpris_calls
