#include "player/skins/window-shape.h"

#include <algorithm>

namespace skins {

namespace {

// A pixel as a colour value: red + 256 × green + 65536 × blue.
std::int32_t ColourValue(QRgb pixel) { return qRed(pixel) + 256 * qGreen(pixel) + 65536 * qBlue(pixel); }

// The pixel, alpha left out, whose colour value is `key`; one no pixel has when no colour has that value.
// The scan compares pixels with it as they are, rather than each pixel's colour value with the key.
QRgb KeyPixel(std::int32_t key) {
    if (key < 0 || key > 0xFFFFFF)
        return 0xFF000000u;
    return qRgb(key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF) & RGB_MASK;
}

} // namespace

std::vector<QRect> ShapeRectangles(const QImage &picture, std::int32_t &key) {
    std::vector<QRect> rectangles;
    if (picture.isNull())
        return rectangles;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    if (key < 1)
        key = ColourValue(pixels.pixel(0, 0));
    const QRgb keyPixel = KeyPixel(key);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & RGB_MASK) == keyPixel)
                ++x;
            if (x >= width)
                break;
            const int start = x;
            while (x < width && (row[x] & RGB_MASK) != keyPixel)
                ++x;
            const int left = std::min(start + 2, x);
            const int right = std::max(start + 2, x);
            if (right > left)
                rectangles.emplace_back(QPoint(left, y + 1), QPoint(right - 1, y + 1));
        }
    }
    return rectangles;
}

QRegion ShapeRegion(const std::vector<QRect> &rectangles) {
    QRegion region;
    region.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
    return region;
}

} // namespace skins
