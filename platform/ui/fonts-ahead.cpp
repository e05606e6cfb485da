#include "platform/ui/fonts-ahead.h"

#include <QFont>
#include <QFontMetrics>
#include <QThreadPool>

namespace ui {

void ReadFontsAhead() {
    // Measuring with the application's font reads the database and matches that font.
    QThreadPool::globalInstance()->start([] { QFontMetrics(QFont()).height(); });
}

} // namespace ui
