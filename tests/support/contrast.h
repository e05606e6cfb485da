#pragma once
// Contrast as WCAG 2 defines it, computed here independently of the programs' own helper: what the
// readability tests measure the colours the widgets paint with against.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace contrast {

constexpr double kText = 4.5;    // text on its background
constexpr double kOutline = 3.0; // a control's outline on what is around it

inline double Luminance(const QColor &colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// `fore` as it shows over `back`: a colour with alpha is blended, as the painter draws it.
inline QColor Over(const QColor &fore, const QColor &back) {
    const double alpha = fore.alphaF();
    const auto mix = [alpha](double f, double b) { return f * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(float(mix(fore.redF(), back.redF())), float(mix(fore.greenF(), back.greenF())),
                            float(mix(fore.blueF(), back.blueF())));
}

// The contrast of `fore` drawn over the opaque `back`.
inline double Ratio(const QColor &fore, const QColor &back) {
    const double x = Luminance(Over(fore, back)), y = Luminance(back);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// How many pixels of `area` in `image` stand out from `back` by at least `minimum`.
inline int PixelsStandingOut(const QImage &image, const QRect &area, const QColor &back, double minimum) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (Ratio(image.pixelColor(x, y), back) >= minimum)
                ++count;
    return count;
}

// "needs 4.5:1, has 2.10:1 (#123456 on #654321)" for a failed comparison's message.
inline QByteArray Describe(double minimum, const QColor &fore, const QColor &back) {
    return QStringLiteral("needs %1:1, has %2:1 (%3 on %4)")
        .arg(minimum)
        .arg(Ratio(fore, back), 0, 'f', 2)
        .arg(fore.name(), back.name())
        .toUtf8();
}

// The rows of a test run in every skin: the built-in one (as `builtIn` names it) and each skin the
// program folder `skinsFolder` ships (there are at least two).
inline void AddSkinRows(const QString &builtIn, const QString &skinsFolder) {
    QTest::addColumn<QString>("skin");
    QTest::newRow("built-in") << builtIn;
    const QStringList names = QDir(skinsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY2(names.size() >= 2, "the program folder ships two sample skins");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace contrast

// Fails the test when `fore` does not stand out from `back` by `minimum`, saying what was measured.
#define TUNELARK_VERIFY_CONTRAST(what, fore, back, minimum)                                                  \
    QVERIFY2(contrast::Ratio((fore), (back)) >= (minimum),                                                   \
             (QByteArray(what) + ": " + contrast::Describe((minimum), (fore), (back))).constData())
