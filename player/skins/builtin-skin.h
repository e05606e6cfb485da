#pragma once
// The built-in skin ("Spider Man" in the skin list): the images the main window is designed with.
//
// Threads: a read-ahead reads its image on a thread of Qt's global pool; everything else, and the
// picture made from the image, on the GUI thread.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

namespace player {

// A picture read only when it is first needed, of a size known before.
struct DeferredPicture {
    QSize size;
    std::function<QPixmap()> read;
};

// The built-in image standing for a skin file name such as "Play.jpg", "PlayR.jpg" or "Main.bmp".
QPixmap BuiltInImage(const QString &skinFileName);
// The same image, read when it is asked for; its size is read from the file's header at once.
DeferredPicture BuiltInImageWhenNeeded(const QString &skinFileName);
// The same image, read on another thread from now on, for a large image needed soon; asking for it
// waits for that reading.
DeferredPicture BuiltInImageReadAhead(const QString &skinFileName);

} // namespace player
