#include "player/window/custom-pointer.h"

#include "player/skins/builtin-skin.h"

namespace player {

QCursor CustomPointer() {
    // Made once: making a pointer from a picture converts the picture, and some twenty elements wear it.
    static const QCursor pointer(BuiltInImage(QStringLiteral("Pointer.png")), 1, 1);
    return pointer;
}

} // namespace player
