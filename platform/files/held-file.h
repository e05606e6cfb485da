#pragma once
// Working files in the user's cache that a process holds while it uses them: each is locked (flock)
// for as long as it is open, so a file nobody holds was left by a program that ended without removing
// it, even while another copy of the program runs beside it.
//
// Threads: any.

#include <QString>

namespace platform::files {

// The program's folder in the user's cache: $XDG_CACHE_HOME/Tunelark, ~/.cache/Tunelark without it.
// Not made here.
QString CacheFolder();

// A new, empty file named after `pathTemplate` ("…XXXXXX" and then `suffixLength` characters), held by
// this process: its descriptor (its path in `path`), or -1 with errno saying why.
int CreateHeldFile(const QString &pathTemplate, int suffixLength, QString *path);

// The file at `path` when no process holds it: its descriptor, held now by the caller; else -1.
int OpenUnheldFile(const QString &path);

} // namespace platform::files
