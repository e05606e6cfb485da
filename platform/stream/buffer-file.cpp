/*
 * Lists, clears and creates the "time-shift-*.buffer" files in the cache folder. A file that
 * OpenUnheldFile can open has no living writer, so RemoveStaleBufferFiles deletes it.
 * CreateBufferFile makes a new, uniquely named file held by this process.
 */
#include "platform/stream/buffer-file.h"

#include "platform/files/held-file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform::stream {

namespace {

const QString kPrefix = QStringLiteral("time-shift-");
const QString kSuffix = QStringLiteral(".buffer");

} // namespace

QString BufferFolder() { return files::CacheFolder(); }

int RemoveStaleBufferFiles(const QString &folder) {
    int removed = 0;
    const QDir dir(folder);
    // A file another process holds makes OpenUnheldFile fail; it is skipped and not counted.
    for (const QString &name : dir.entryList({kPrefix + u'*' + kSuffix}, QDir::Files | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        const int fd = files::OpenUnheldFile(path);
        if (fd < 0)
            continue;
        // Removed while held, so no writer can take it meanwhile.
        if (QFile::remove(path))
            ++removed;
        ::close(fd);
    }
    return removed;
}

int CreateBufferFile(const QString &folder, QString *path, QString *error) {
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return -1;
    }
    // The six X's become the unique part. The suffix length is passed so ".buffer" stays after
    // them. On failure, errno from that call gives the error text.
    const int fd = files::CreateHeldFile(QDir(folder).filePath(kPrefix + QStringLiteral("XXXXXX") + kSuffix),
                                         int(kSuffix.size()), path);
    if (fd < 0)
        *error = QStringLiteral("a file cannot be made in %1: %2")
                     .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return fd;
}

} // namespace platform::stream
