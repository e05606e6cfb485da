/*
 * Keeps raw recordings in files named recording-*.pcm in a capture folder and turns them into wave
 * files. A capture file starts with room for a wave header and grows with sample data;
 * SaveCaptureFile cuts it to whole data, writes the header and syncs it, then renames it to its
 * target or copies it there. At startup KeepInterruptedCaptures sends every capture file left in
 * the folder through the same save, naming each by the time it was started.
 */
#include "platform/mci/capture-file.h"

#include "platform/files/held-file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <unistd.h>

namespace platform::mci {

namespace {

const QString kCaptureNamePattern = QStringLiteral("recording-*.pcm");

// QSaveFile writes a temporary file and replaces `path` only on commit. After cancelWriting,
// commit returns false and `path` is left as it was, so a short read or write never leaves a
// partial copy.
bool CopyCaptureFile(int fd, std::int64_t size, const QString &path) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // One 1 MiB buffer; pread keeps the descriptor's own offset untouched while it copies.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (std::int64_t done = 0; done < size;) {
        const ssize_t got = ::pread(
            fd, chunk.data(), std::size_t(std::min<std::int64_t>(chunk.size(), size - done)), off_t(done));
        if (got <= 0 || out.write(chunk.constData(), got) != got) {
            out.cancelWriting();
            break;
        }
        done += got;
    }
    return out.commit();
}

// Saves one capture file left by an ended recording; its new path, or empty text when it stays.
QString KeepInterruptedCapture(const QString &path,
                               const std::function<QString(const QDateTime &started)> &target) {
    // No wave format can be read from the header: the file is neither saved nor removed.
    const int fd = files::OpenUnheldFile(path);
    if (fd < 0)
        return {};
    QByteArray header(kWaveHeaderSize, '\0');
    const std::optional<WaveFormat> format = ::pread(fd, header.data(), kWaveHeaderSize, 0) == kWaveHeaderSize
                                                 ? CanonicalWaveFormat(header)
                                                 : std::nullopt;
    QString saved;
    if (format) {
        const QFileInfo file(path);
        // The data is cut to whole sample frames and to the most a wave file holds: header plus 10
        // bytes with a blockAlign of 4 keeps 8.
        const std::int64_t align = format->blockAlign();
        const std::int64_t bytes =
            std::min(std::max<std::int64_t>(file.size() - kWaveHeaderSize, 0) / align * align,
                     MaxWaveDataBytes(*format));
        // The birth time, where the file system keeps one, is the moment the recording began;
        // otherwise the last write stands in for it.
        const QDateTime started = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
        bool moved = false;
        if (bytes == 0)
            QFile::remove(path);
        else if (const QString place = target(started);
                 SaveCaptureFile(fd, path, *format, bytes, place, true, &moved))
            saved = place;
        // A copy leaves the capture behind; it is removed once the saved copy exists.
        if (!saved.isEmpty() && !moved)
            QFile::remove(path);
    }
    ::close(fd);
    return saved;
}

} // namespace

QString CaptureFolder() {
    const QString cache = files::CacheFolder();
    // When the cache folder cannot be made, the system's temporary folder holds the captures
    // instead.
    return QDir().mkpath(cache) ? cache : QDir::tempPath();
}

int CreateCaptureFile(QString *path) {
    return files::CreateHeldFile(CaptureFolder() + QStringLiteral("/recording-XXXXXX.pcm"), 4, path);
}

bool WriteCaptureHeader(int fd, const WaveFormat &format, std::int64_t bytes) {
    const QByteArray header = CanonicalWaveHeader(format, static_cast<std::uint32_t>(bytes));
    return ::pwrite(fd, header.constData(), std::size_t(header.size()), 0) == header.size();
}

// The order matters: the cut and the header reach the disk before the rename, so the file at
// `path` is always a complete wave file. With mayMove false the capture stays where it is and is
// copied.
bool SaveCaptureFile(int fd, const QString &capturePath, const WaveFormat &format, std::int64_t bytes,
                     const QString &path, bool mayMove, bool *moved) {
    *moved = false;
    // The tail of a write that failed half-way is not part of the recording.
    if (::ftruncate(fd, off_t(kWaveHeaderSize + bytes)) != 0 || !WriteCaptureHeader(fd, format, bytes) ||
        ::fdatasync(fd) != 0)
        return false;
    if (mayMove &&
        ::rename(QFile::encodeName(capturePath).constData(), QFile::encodeName(path).constData()) == 0) {
        *moved = true;
        return true;
    }
    return CopyCaptureFile(fd, kWaveHeaderSize + bytes, path); // another file system, or saved before
}

QStringList KeepInterruptedCaptures(const std::function<QString(const QDateTime &started)> &target) {
    const QDir folder(CaptureFolder());
    QStringList saved;
    // Sorted by name, so captures are kept in a steady order.
    for (const QString &name : folder.entryList({kCaptureNamePattern}, QDir::Files, QDir::Name)) {
        const QString path = KeepInterruptedCapture(folder.filePath(name), target);
        if (!path.isEmpty())
            saved << path;
    }
    return saved;
}

} // namespace platform::mci
