#pragma once
// What the schedule tests share: the real tunelark-cli copied into a program folder of the test's own,
// whose path holds what a unit file must escape (blanks, "%", "$", and quotes when asked), with its
// station list, and
// settings, data, music and runtime folders of the test's own; the units it writes, read back; and a
// command started exactly as a service's ExecStart= and Environment= say.

#include "common/station-file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Folder names: what systemd takes in a program's path, and what it refuses there.
inline const QString kPlainFolder = QStringLiteral("program 100% $HOME");
inline const QString kQuotedFolder = QStringLiteral("program 100% $HOME \"q\" 'x'");

class ScheduleFixture {
public:
    explicit ScheduleFixture(const common::StationList &stations = {},
                             const QString &folderName = kPlainFolder)
        : m_folderName(folderName) {
        QVERIFY(QDir().mkpath(programFolder()));
        QVERIFY(QFile::copy(QStringLiteral(TUNELARK_CLI), tool()));
        common::WriteStationFile(programFolder() + QStringLiteral("/Player.dll"), stations);
        QVERIFY(QDir().mkpath(runtimeFolder()));
        QVERIFY(
            QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString programFolder() const { return m_root.path() + u'/' + m_folderName; }
    QString tool() const { return programFolder() + QStringLiteral("/tunelark-cli"); }
    QString configHome() const { return m_root.path() + QStringLiteral("/config"); }
    QString dataHome() const { return m_root.path() + QStringLiteral("/data"); }
    QString musicFolder() const { return m_root.path() + QStringLiteral("/my music"); }
    QString runtimeFolder() const { return m_root.path() + QStringLiteral("/runtime"); }
    QString unitFolder() const { return configHome() + QStringLiteral("/systemd/user"); }
    QString listFile() const { return dataHome() + QStringLiteral("/Tunelark/Schedules.json"); }
    QString unit(int id, const QString &suffix) const {
        return unitFolder() + QStringLiteral("/tunelark-schedule-%1.%2").arg(id).arg(suffix);
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        environment.insert(QStringLiteral("XDG_MUSIC_DIR"), musicFolder());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        return environment;
    }

    struct Run {
        int exitCode = -1; // also for a crash or a time-out
        QString out;
        QString err;
    };
    Run finish(QProcess &process, int timeLimitMs = 120000) const {
        Run run;
        const bool finished =
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeLimitMs);
        if (finished && process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    void start(QProcess &process, const QStringList &arguments) const {
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(m_root.path());
        process.start(tool(), arguments);
    }
    Run cli(const QStringList &arguments) const {
        QProcess process;
        start(process, arguments);
        return finish(process);
    }

    static QString read(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<missing>");
    }

    // The "Key=value" lines of a unit file, in order ("[Section]" lines as they are).
    static QStringList unitLines(const QString &path) { return read(path).split(u'\n', Qt::SkipEmptyParts); }

    // What `systemd-analyze verify --user` says of the units; empty when it accepts them.
    QString verify(const QStringList &units) const {
        QProcess analyze;
        analyze.setProcessEnvironment(environment());
        analyze.setProcessChannelMode(QProcess::MergedChannels);
        analyze.start(QStringLiteral("systemd-analyze"),
                      QStringList{QStringLiteral("verify"), QStringLiteral("--user")} + units);
        if (!analyze.waitForFinished(60000))
            return QStringLiteral("systemd-analyze did not finish: ") + analyze.errorString();
        const QString said = QString::fromUtf8(analyze.readAll());
        return analyze.exitCode() == 0 && said.trimmed().isEmpty()
                   ? QString()
                   : QStringLiteral("exit %1: %2").arg(analyze.exitCode()).arg(said);
    }

    // The words of a command line as systemd reads one (systemd.syntax: double quotes, C escapes,
    // "%%" and "$$"), for the unit files this program writes: every word quoted.
    static QStringList commandWords(const QString &line) {
        QStringList words;
        QString word;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (!quoted && c == u' ') {
                continue;
            } else if (c == u'"') {
                if (quoted)
                    words << word;
                word.clear();
                quoted = !quoted;
            } else if (c == u'\\' && i + 1 < line.size()) {
                const QChar next = line.at(++i);
                if (next == u'x') {
                    word += QChar(line.mid(i + 1, 2).toUShort(nullptr, 16));
                    i += 2;
                } else {
                    word += next;
                }
            } else if ((c == u'%' || c == u'$') && i + 1 < line.size() && line.at(i + 1) == c) {
                word += c;
                ++i;
            } else {
                word += c;
            }
        }
        return words;
    }

    // Starts what the service of schedule `id` runs, exactly as its ExecStart= and Environment= say
    // (the test's runtime folder added, which the user manager would give).
    void startAsService(QProcess &process, int id, const QStringList &extraArguments = {}) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_MUSIC_DIR"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        QStringList command;
        for (const QString &line : unitLines(unit(id, QStringLiteral("service")))) {
            if (line.startsWith(QLatin1String("Environment="))) {
                const QString assignment = commandWords(line.mid(12)).value(0);
                const qsizetype equals = assignment.indexOf(u'=');
                environment.insert(assignment.left(equals), assignment.mid(equals + 1));
            } else if (line.startsWith(QLatin1String("ExecStart="))) {
                command = commandWords(line.mid(10));
            }
        }
        QVERIFY(!command.isEmpty());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QStringLiteral("/"));
        process.start(command.first(), command.mid(1) + extraArguments);
    }

private:
    QTemporaryDir m_root;
    QString m_folderName;
};
