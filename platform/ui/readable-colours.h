#pragma once
// Colours that stand out from what they are drawn on, whatever the skin: contrast as WCAG 2 measures
// it (relative luminance), at least 4.5:1 for text and 3:1 for a control's outline.

#include <QColor>
#include <QPalette>

class QAbstractButton;
class QLineEdit;

namespace ui {

constexpr double kTextContrast = 4.5;
constexpr double kOutlineContrast = 3.0;

// WCAG 2 relative luminance (0 black to 1 white) of an opaque colour.
double RelativeLuminance(const QColor &colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor &a, const QColor &b);

// `wanted` when it stands out from `back` by `minimum`; else `wanted` moved towards black or white
// (whichever stands out more) just far enough, so it keeps what it can of its hue.
QColor Readable(const QColor &wanted, const QColor &back, double minimum = kTextContrast);

// A field's placeholder text: dimmer than its text (mixed towards its background), still readable on it.
QColor PlaceholderColour(const QColor &text, const QColor &base);

// Keeps the field's placeholder text readable from now on: its colour follows the field's text and
// background whenever its palette changes.
void KeepPlaceholderReadable(QLineEdit *field);

// Draws the button's option ring (a radio button's circle) in its text colour, or a colour near it
// that stands out from its background by kOutlineContrast; the chosen option has a dot of the same
// colour. For option buttons painted in a skin's colours, where the style's own ring, shaded from the
// background, may not show at all.
void WearOptionRing(QAbstractButton *option);

} // namespace ui
