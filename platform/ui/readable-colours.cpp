/*
 * Computes relative luminance and contrast ratios of sRGB colours, and moves a colour toward
 * black, white or a background until it meets a given contrast. Placeholder text is dimmed toward
 * the field's base only as far as kTextContrast allows, and an event filter derives it again on
 * each palette change. Radio indicators are drawn by one shared proxy style over the application's
 * style, with a ring and dot made readable against the base colour.
 */
#include "platform/ui/readable-colours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Undoes the sRGB transfer curve: values up to 0.04045 are linear, above that a 2.4 power applies
// (0.5 gives about 0.214).
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// t of 0 gives `from` and t of 1 gives `to`; the result is always opaque.
QColor Mix(const QColor &from, const QColor &to, double t) {
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// Follows a field's palette: the placeholder is derived again whenever the text or background change.
class PlaceholderKeeper : public QObject {
public:
    using QObject::QObject;
    // The early return ends the loop: setPalette sends a PaletteChange that calls Apply again,
    // which then finds the colour already set.
    static void Apply(QLineEdit *field) {
        QPalette palette = field->palette();
        const QColor wanted = PlaceholderColour(palette.color(QPalette::Text), palette.color(QPalette::Base));
        if (palette.color(QPalette::PlaceholderText) == wanted)
            return; // also ends the palette change this causes
        palette.setColor(QPalette::PlaceholderText, wanted);
        field->setPalette(palette);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::PaletteChange)
            Apply(static_cast<QLineEdit *>(watched));
        // Returning false lets the field handle the event as well.
        return false;
    }
};

// The application's style, with option rings of its own.
class OptionRingStyle : public QProxyStyle {
public:
    // The base is a fresh instance of the application's style, made by name.
    OptionRingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element != PE_IndicatorRadioButton) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QColor back = option->palette.color(QPalette::Base);
        const QColor ring = Readable(option->palette.color(QPalette::WindowText), back, kOutlineContrast);
        const qreal side = std::min(option->rect.width(), option->rect.height());
        constexpr qreal kPen = 2;
        // A square centred in the rect and inset by half the pen, so the stroke stays inside. A
        // 16x20 rect gives side 16 and a 14x14 circle, 1 px in from the left and 3 px down.
        const QRectF circle(option->rect.x() + (option->rect.width() - side) / 2 + kPen / 2,
                            option->rect.y() + (option->rect.height() - side) / 2 + kPen / 2, side - kPen,
                            side - kPen);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ring, kPen));
        painter->setBrush(back);
        painter->drawEllipse(circle);
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(ring);
            // The checked dot is 45 % of the ring's width.
            const qreal dot = circle.width() * 0.45;
            painter->drawEllipse(
                QRectF(circle.center().x() - dot / 2, circle.center().y() - dot / 2, dot, dot));
        }
        painter->restore();
    }
};

} // namespace

double RelativeLuminance(const QColor &colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b) {
    const double first = RelativeLuminance(a), second = RelativeLuminance(b);
    // The ratio is always at least 1; black against white gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor Readable(const QColor &wanted, const QColor &back, double minimum) {
    const QColor opaque = wanted.toRgb();
    if (ContrastRatio(opaque, back) >= minimum)
        return opaque;
    // The end point is black or white, whichever contrasts more with `back`.
    const QColor end = ContrastRatio(Qt::black, back) >= ContrastRatio(Qt::white, back) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
    // The first step on the way that reaches it; the end itself always does (4.58:1 at the least).
    for (int step = 1; step <= 20; ++step) {
        // Steps of 5 % toward the end point.
        const QColor moved = Mix(opaque, end, step / 20.0);
        if (ContrastRatio(moved, back) >= minimum)
            return moved;
    }
    return end;
}

QColor PlaceholderColour(const QColor &text, const QColor &base) {
    const QColor readableText = Readable(text, base);
    // As dim as it may be: at most 40 % of the way to the background.
    for (int step = 8; step > 0; --step) {
        const QColor dimmed = Mix(readableText, base, step / 20.0);
        if (ContrastRatio(dimmed, base) >= kTextContrast)
            return dimmed;
    }
    return readableText;
}

void KeepPlaceholderReadable(QLineEdit *field) {
    // A dynamic property marks the field, so a second call adds no second filter.
    static const char *const kKept = "tunelarkPlaceholderKept";
    if (field->property(kKept).toBool())
        return;
    field->setProperty(kKept, true);
    // The filter is a child of the field and goes with it.
    field->installEventFilter(new PlaceholderKeeper(field));
    PlaceholderKeeper::Apply(field);
}

void WearOptionRing(QAbstractButton *option) {
    // One style is shared by every option. QPointer turns null if the style is deleted, and a
    // later call then makes a new one.
    static QPointer<OptionRingStyle> style;
    if (style.isNull()) {
        style = new OptionRingStyle;
        style->setParent(qApp); // goes with the application
    }
    option->setStyle(style);
}

} // namespace ui
