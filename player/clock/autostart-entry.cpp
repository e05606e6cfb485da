/*
 * Writes, checks and removes the XDG autostart entry that starts the program with
 * kStartMinimisedOption. ExecArgument quotes the program path for the Exec line. The entry is
 * written through QSaveFile, so it is either the old file or a complete new one.
 */
#include "player/clock/autostart-entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace radioclock {

namespace {

// An Exec argument quoted as desktops read an autostart entry's Exec line; "%" is doubled, as the
// field codes would take it.
QString ExecArgument(const QString &argument) {
    QString quoted;
    // For example, /opt/a$b%c becomes "/opt/a\\$b%%c": the dollar gets one backslash here, and the
    // replace below doubles it.
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c == u'%' ? QStringLiteral("%%") : QString(c);
    }
    // The entry's own escapes come on top of Exec's: a backslash is written twice again.
    return u'"' + quoted.replace(u'\\', QStringLiteral("\\\\")) + u'"';
}

} // namespace

QString AutostartPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/org.example.tunelark.Tunelark.desktop");
}

// On means only that the file exists, whatever it holds.
bool AutostartOn() { return QFileInfo::exists(AutostartPath()); }

QString WriteAutostart(const QString &program) {
    const QString path = AutostartPath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("The folder %1 cannot be made.").arg(QFileInfo(path).absolutePath());
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 cannot be written: %2").arg(path, entry.errorString());
    entry.write(QStringLiteral("[Desktop Entry]\n"
                               "Type=Application\n"
                               "Name=Tunelark\n"
                               "Comment=Internet radio player, started minimised so its alarms can sound\n"
                               "Exec=%1 %2\n"
                               "Icon=org.example.tunelark.Tunelark\n"
                               "Terminal=false\n"
                               "X-GNOME-Autostart-enabled=true\n")
                    .arg(ExecArgument(program), QLatin1String(kStartMinimisedOption))
                    .toUtf8());
    // Until commit succeeds, any earlier entry stays as it was.
    if (!entry.commit())
        return QStringLiteral("%1 cannot be written: %2").arg(path, entry.errorString());
    return {};
}

QString RemoveAutostart() {
    QFile entry(AutostartPath());
    // A missing entry counts as removed, so removing twice is no error.
    if (!entry.exists() || entry.remove())
        return {};
    return QStringLiteral("%1 cannot be removed: %2").arg(entry.fileName(), entry.errorString());
}

} // namespace radioclock
