/*
 * Keeps each element's exact twip position in two dynamic properties beside its pixel geometry.
 * Move stores the twips and moves the element to their pixel equivalents. Left and Top give back
 * the stored twips only while these still match the pixel position, so a later plain QWidget::move
 * falls back to pixels times kTwipsPerPixel. Sizes keep no twips.
 */
#include "player/window/twips.h"

#include "common/units.h"

#include <QVariant>
#include <QWidget>

namespace twips {

namespace {

const char *const kLeft = "twipsLeft";
const char *const kTop = "twipsTop";

// The kept value is dropped as soon as the element's pixel coordinate no longer equals
// TwipsToPixels of it, because the element was moved by other means.
double Kept(const QWidget *element, const char *name, int pixels) {
    const QVariant kept = element->property(name);
    // A twip position is kept only while it still gives the element's pixel position.
    if (kept.isValid() && common::TwipsToPixels(kept.toDouble()) == pixels)
        return kept.toDouble();
    return double(pixels) * common::kTwipsPerPixel;
}

} // namespace

double Left(const QWidget *element) { return Kept(element, kLeft, element->x()); }
double Top(const QWidget *element) { return Kept(element, kTop, element->y()); }
double Width(const QWidget *element) { return double(element->width()) * common::kTwipsPerPixel; }
double Height(const QWidget *element) { return double(element->height()) * common::kTwipsPerPixel; }

void Move(QWidget *element, double left, double top) {
    element->setProperty(kLeft, left);
    element->setProperty(kTop, top);
    element->move(common::TwipsToPixels(left), common::TwipsToPixels(top));
}

// The other coordinate goes through Top or Left, so its exact twips survive while they still match
// and only the coordinate being set changes.
void SetLeft(QWidget *element, double left) { Move(element, left, Top(element)); }
void SetTop(QWidget *element, double top) { Move(element, Left(element), top); }

void Place(QWidget *element, double left, double top, double width, double height) {
    Move(element, left, top);
    // The size keeps no twips, so Width and Height later read back the rounded pixels times
    // kTwipsPerPixel.
    element->resize(common::TwipsToPixels(width), common::TwipsToPixels(height));
}

} // namespace twips
