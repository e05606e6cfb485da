#pragma once
// The desktop's fonts, read on a thread of the pool ahead of the first text a window measures or paints
// (a list's rows, a label's size), which would otherwise wait on the GUI thread while fontconfig reads
// its configuration and the description of every font, and matches the application's font to one of
// them, for some milliseconds. Qt's font database is one for all threads, under its own lock, and
// fontconfig keeps what it has read and matched: what the pool's thread did, the GUI thread finds done,
// or waits for what it still needs.
//
// Threads: call from the GUI thread once the QApplication exists; the reading runs on the pool.

namespace ui {

void ReadFontsAhead();

} // namespace ui
