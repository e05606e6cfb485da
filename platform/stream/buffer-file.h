#pragma once
// The files behind time-shift buffers: one per stream being played, in the user's cache folder, held
// (platform::files) by the process that writes it, so the files of a run that died can be told from
// those of a copy of the program that runs beside.
//
// Threads: any.

#include <QString>

namespace platform::stream {

// The folder the buffer files go to.
QString BufferFolder();

// Removes the buffer files of `folder` that no process holds; returns how many.
int RemoveStaleBufferFiles(const QString &folder);

// A new, empty, held buffer file in `folder` (made when missing): its descriptor, or -1 and `error`.
int CreateBufferFile(const QString &folder, QString *path, QString *error);

} // namespace platform::stream
