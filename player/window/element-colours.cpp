/*
 * Sets a widget's colours by changing a copy of its palette and assigning it back: SetBack sets
 * the background roles and SetFore the text roles.
 */
#include "player/window/element-colours.h"

#include <QWidget>

namespace colours {

void SetBack(QWidget *element, const QColor &colour) {
    QPalette palette = element->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, colour);
    // Selected text takes the background colour, and SetFore gives Highlight the foreground
    // colour, so a selection shows the two colours reversed.
    palette.setColor(QPalette::HighlightedText, colour);
    element->setPalette(palette);
    element->setAutoFillBackground(true);
}

void SetFore(QWidget *element, const QColor &colour) {
    QPalette palette = element->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Link})
        palette.setColor(role, colour);
    palette.setColor(QPalette::Highlight, colour);
    element->setPalette(palette);
}

void Set(QWidget *element, const QColor &back, const QColor &fore) {
    SetBack(element, back);
    SetFore(element, fore);
}

// The low byte is red, the next byte green and the next blue; for example, 255 + 256 × 128 = 33023
// gives (255, 128, 0). The top byte is ignored.
QColor FromValue(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

} // namespace colours
