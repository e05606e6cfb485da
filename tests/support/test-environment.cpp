/*
 * Builds a throwaway tree inside a temporary directory: a program folder holding an empty file for
 * each fixed name, and config, data and cache folders that the XDG variables point to. The
 * constructor also installs message-box and end-program handlers that record into this object, and
 * the destructor installs empty handlers in their place.
 */
#include "tests/support/test-environment.h"

#include <QDir>
#include <QFile>

namespace {

const char *const kCompanionFiles[] = {"lame_enc.dll", "Tunelark.dll", "Process.dll", "Player.dll",
                                       "Stations",     "Skin.dll",     "Encoder.dll"};

} // namespace

TestEnvironment::TestEnvironment() {
    QDir().mkpath(programFolder());
    QDir().mkpath(configHome());
    // Code that resolves XDG paths from here on writes its settings, data and cache into the
    // temporary tree.
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cacheHome().toLocal8Bit());
    for (const char *name : kCompanionFiles)
        writeFile(QString::fromLatin1(name), QByteArray());
    // Each box is recorded and given the current answer, which a test sets before it triggers the
    // box.
    ui::InstallMessageBoxHandler([this](const ui::BoxRequest &request) {
        boxes.append(request);
        return answer;
    });
    // The exit code is recorded, and the program does not end.
    ui::InstallEndProgramHandler([this](int exitCode) { endedWith = exitCode; });
}

TestEnvironment::~TestEnvironment() {
    ui::InstallMessageBoxHandler({});
    ui::InstallEndProgramHandler({});
}

void TestEnvironment::writeFile(const QString &fileName, const QByteArray &content) const {
    QFile file(path(fileName));
    // A failed open or a short write aborts the whole test run.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test file %s", qPrintable(path(fileName)));
}

void TestEnvironment::removeFile(const QString &fileName) const { QFile::remove(path(fileName)); }
