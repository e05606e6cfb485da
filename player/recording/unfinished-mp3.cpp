/*
 * Handles a recording's MP3 working name and the clean-up at start-up. UnfinishedMp3Path appends
 * the working suffix. PlaceFinishedMp3 syncs the working file to disk and only then renames it
 * over the final name. KeepInterruptedConversions deletes working MP3s left behind and renames
 * each saved WAVE file to a free ".wav" name.
 */
#include "player/recording/unfinished-mp3.h"

#include "common/runtime-error.h"
#include "platform/files/file-placing.h"
#include "player/recording/error-source.h"
#include "player/recording/live-encoder.h"

#include <QDir>
#include <QFile>

namespace recording {

namespace {

using platform::files::Placed;

// ModRecorder saves a stopped recording here before it is converted.
const QString kSavedWavePattern = QStringLiteral("Recorded_*.tmp");
// Bounds the search for a free name among files of other programs.
constexpr int kMaxKeptNames = 100;

bool IsWave(const QString &path) {
    QFile file(path);
    // A file that cannot be opened, or is shorter than 12 bytes, counts as no WAVE: "RIFF" must be
    // at byte 0 and "WAVE" at bytes 8 to 11.
    const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(12) : QByteArray();
    return start.startsWith("RIFF") && start.mid(8) == "WAVE";
}

// `wave` renamed to its own name with ".wav" (or "_2.wav", …); the new path, or empty text.
QString KeepAsWave(const QString &wave) {
    // chopped(4) drops ".tmp". For example, "Recorded_x.tmp" tries "Recorded_x.wav", then
    // "Recorded_x_2.wav", and so on.
    const QString base = wave.chopped(4);
    for (int number = 1; number <= kMaxKeptNames; ++number) {
        const QString kept =
            base + (number == 1 ? QString() : QStringLiteral("_%1").arg(number)) + QStringLiteral(".wav");
        const Placed placed = platform::files::RenameWithoutReplacing(wave, kept);
        // Any result but a taken name ends the search: Done gives the new path, and a failure
        // gives empty text, leaving the .tmp file where it is.
        if (placed != Placed::NameTaken)
            return placed == Placed::Done ? kept : QString();
    }
    return QString();
}

} // namespace

QString UnfinishedMp3Path(const QString &mp3) { return mp3 + kLiveMp3Suffix; }

void PlaceFinishedMp3(const QString &unfinished, const QString &mp3, const QString &place) {
    // The rename happens only after the sync succeeded. If either step fails, the working file is
    // removed and the error is raised.
    if (platform::files::SyncToDisk(unfinished) && platform::files::RenameReplacing(unfinished, mp3))
        return;
    QFile::remove(unfinished);
    throw common::RuntimeError::fromNumber(common::ErrPermissionDenied, ErrorSource(place));
}

QStringList KeepInterruptedConversions(const QString &folder) {
    const QDir dir(folder);
    // Working MP3s are removed, because their sound is still in the .tmp files handled next.
    for (const QString &name :
         dir.entryList({UnfinishedMp3Path(QStringLiteral("Recorded_*.mp3"))}, QDir::Files))
        QFile::remove(dir.filePath(name));
    QStringList kept;
    for (const QString &name :
         dir.entryList({kSavedWavePattern}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        const QString wave = dir.filePath(name);
        // Files that match the pattern but are not WAVE are left as they are.
        if (!IsWave(wave))
            continue;
        if (const QString path = KeepAsWave(wave); !path.isEmpty())
            kept << path;
    }
    return kept;
}

} // namespace recording
