/*
 * Wraps the POSIX rename, link, unlink and fsync calls on paths in the file system's encoding.
 * RenameWithoutReplacing maps errno onto Placed; the other two report success as a bool.
 */
#include "platform/files/file-placing.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

namespace {

QByteArray Native(const QString &path) { return QFile::encodeName(path); }

} // namespace

Placed RenameWithoutReplacing(const QString &from, const QString &to, QString *error) {
    const QByteArray source = Native(from);
    const QByteArray target = Native(to);
    // RENAME_NOREPLACE makes the kernel refuse with EEXIST when `to` exists, in the same step as
    // the rename, with no gap between checking and renaming.
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    // A file system that cannot rename without replacing can still link a second name, which is refused
    // when the name is taken, and drop the first.
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        result = ::link(source.constData(), target.constData());
        // When the first name cannot be dropped, the new link is removed so the file keeps a
        // single name, and errno is restored so the unlink error is the one reported.
        if (result == 0 && ::unlink(source.constData()) != 0) {
            const int unlinkError = errno;
            ::unlink(target.constData());
            errno = unlinkError;
            result = -1;
        }
    }
    if (result == 0)
        return Placed::Done;
    if (errno == EEXIST)
        return Placed::NameTaken;
    if (error != nullptr)
        *error = qt_error_string(errno);
    return Placed::Failed;
}

bool RenameReplacing(const QString &from, const QString &to) {
    return ::rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool SyncToDisk(const QString &path) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace platform::files
