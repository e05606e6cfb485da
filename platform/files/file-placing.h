#pragma once
// Putting a finished file in its place: its contents on the disk first, then its name, in one step.
// Files of other programs (another recorder in the same folder, a symbolic link planted at a name) are
// never replaced, written through or removed.

#include <QString>

namespace platform::files {

enum class Placed {
    Done,
    NameTaken, // something has that name already, a dangling symbolic link included; nothing changed
    Failed,    // see the error text
};

// Renames `from` to `to` unless anything has the name `to`. On Failed, `error` (when given) says why.
Placed RenameWithoutReplacing(const QString &from, const QString &to, QString *error = nullptr);

// Renames `from` to `to` in one step, replacing what has that name (a symbolic link itself, never where
// it points); false when it could not.
bool RenameReplacing(const QString &from, const QString &to);

// Writes what the file at `path` holds through to the disk, so that a power cut leaves it whole; false
// when that failed.
bool SyncToDisk(const QString &path);

} // namespace platform::files
