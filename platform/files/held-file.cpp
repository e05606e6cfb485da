/*
 * Creates and reopens cache files under an exclusive non-blocking flock and returns raw
 * descriptors that the caller closes; the lock lasts while the descriptor stays open.
 */
#include "platform/files/held-file.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::files {

QString CacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Tunelark");
}

int CreateHeldFile(const QString &pathTemplate, int suffixLength, QString *path) {
    QByteArray name = QFile::encodeName(pathTemplate);
    // mkostemps rewrites the six X characters before the last `suffixLength` characters in place,
    // so `name` must be a writable copy.
    const int fd = ::mkostemps(name.data(), suffixLength, O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.constData());
        errno = error;
        return -1;
    }
    *path = QFile::decodeName(name);
    return fd;
}

int OpenUnheldFile(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace platform::files
