#include "platform/instance/single-instance.h"

#include "platform/settings/settings-backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::instance {

namespace {

// The lock this process holds, for the program's quick end, which runs no destructors.
int HeldLock = -1;
QByteArray HeldPath;

// Removes the file while the lock is held, then lets go: a copy starting meanwhile that opened the
// file before it went finds it gone once it gets the lock, and takes a new one.
void ReleaseHeldLock() {
    if (HeldLock < 0)
        return;
    unlink(HeldPath.constData());
    close(HeldLock);
    HeldLock = -1;
}

enum class Outcome { Held, HeldElsewhere, NoFile };

// Locks the file at `path`, creating it; keeps trying while another copy removes it under our hands.
Outcome TakeLock(const QByteArray &path, int &held) {
    while (true) {
        const int file = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0)
            return Outcome::NoFile;
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(file);
            return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::NoFile;
        }
        struct stat locked;
        struct stat named;
        if (fstat(file, &locked) == 0 && stat(path.constData(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            held = file;
            return Outcome::Held;
        }
        close(file); // the file went after we opened it: its copy ended
    }
}

} // namespace

SingleInstance::SingleInstance(const QString &name) {
    // The settings folder is per user, so each user may run one copy.
    const QString folder = QFileInfo(platform::settings::SettingsFilePath(name)).absolutePath();
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name + QStringLiteral(".lock"));
    int held = -1;
    // A lock that cannot even be made (no writable settings folder) says nothing about other copies:
    // run rather than refuse.
    const Outcome outcome = TakeLock(path, held);
    m_isFirst = outcome != Outcome::HeldElsewhere;
    if (outcome == Outcome::Held) {
        HeldLock = held;
        HeldPath = path;
        static const bool releasedAtQuickExit = std::at_quick_exit(ReleaseHeldLock) == 0;
        Q_UNUSED(releasedAtQuickExit);
    }
}

SingleInstance::~SingleInstance() { ReleaseHeldLock(); }

} // namespace platform::instance
