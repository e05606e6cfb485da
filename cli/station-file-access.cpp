/*
 * Resolves the station file path a command names into the file actually read or written, then
 * loads, checks, saves or merges station lists. A Player.dll in the tool's own folder is
 * redirected through common::StationListPath for reading and StationListPathForChange for writing;
 * any other path is used as given. Loading for an update accepts a missing file as an empty list
 * but refuses an existing file whose bytes are not digits and line ends. MergeIntoStationFile
 * combines these and writes only when stations were added.
 */
#include "cli/station-file-access.h"

#include "cli/command-line.h"
#include "common/runtime-error.h"
#include "common/station-merge.h"
#include "common/user-data.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace cli {

namespace {

// The program folder whose station list `path` names: the tool's own, when `path` is its Player.dll.
std::optional<QString> OwnProgramFolder(const QString &path) {
    // Both folders are canonicalised, so relative paths and links to the tool's folder still
    // match. The file name comparison is exact, so "player.dll" is not redirected.
    const QFileInfo file(path);
    const QString ownFolder = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    if (file.fileName() != QLatin1String("Player.dll") ||
        QFileInfo(file.absolutePath()).canonicalFilePath() != ownFolder)
        return std::nullopt;
    return ownFolder;
}

QString FileToRead(const QString &path) {
    const auto folder = OwnProgramFolder(path);
    return folder ? common::StationListPath(*folder) : path;
}

QString FileToChange(const QString &path) {
    const auto folder = OwnProgramFolder(path);
    return folder ? OrFail([&] { return common::StationListPathForChange(*folder); }) : path;
}

std::optional<common::StationList> ReadOrFail(const QString &path) {
    return OrFail([&] { return common::ReadStationFile(path); });
}

// Only ASCII digits, CR and LF pass; a single blank or byte order mark marks the file as foreign.
bool IsStationFileByte(char byte) { return (byte >= '0' && byte <= '9') || byte == '\r' || byte == '\n'; }

void RequireStationFileContent(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BadInput(QStringLiteral("cannot read station file '%1': %2").arg(path, file.errorString()));
    constexpr qint64 kChunkBytes = 64 * 1024;
    // The file is checked in 64 KiB chunks rather than whole, and the loop ends at the first empty
    // read.
    for (QByteArray chunk = file.read(kChunkBytes); !chunk.isEmpty(); chunk = file.read(kChunkBytes)) {
        if (!std::all_of(chunk.cbegin(), chunk.cend(), IsStationFileByte))
            throw BadInput(QStringLiteral("'%1' is not a station file (it holds other characters than "
                                          "digits and line ends); it was left unchanged")
                               .arg(path));
    }
}

} // namespace

common::StationList LoadStationFile(const QString &path) {
    const auto stations = ReadOrFail(FileToRead(path));
    if (!stations)
        throw BadInput(QStringLiteral("station file '%1' does not exist").arg(path));
    return *stations;
}

common::StationList LoadStationFileForUpdate(const QString &path) {
    const QString file = FileToRead(path);
    const auto stations = ReadOrFail(file);
    if (!stations)
        return {};
    // The check comes after ReadOrFail, so a missing file (nullopt) returns before the check and
    // can then be created.
    RequireStationFileContent(file);
    return *stations;
}

void SaveStationFile(const QString &path, const common::StationList &stations) {
    const QString file = FileToChange(path);
    OrFail([&] { common::WriteStationFile(file, stations); });
}

void MergeIntoStationFile(const QString &path, const common::StationList &incoming) {
    const common::MergeResult result = common::MergeStations(LoadStationFileForUpdate(path), incoming);
    // When nothing is new, the file is not written, so a missing file stays missing.
    if (result.added > 0)
        SaveStationFile(path, result.merged);
    WriteOut(QStringLiteral("%1 new station(s) added.\n").arg(result.added));
}

} // namespace cli
