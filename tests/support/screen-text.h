#pragma once
// What the listener sees: the X server's pixels of a widget (a native window above it would show
// here, not in the widget's own drawing), and the text tesseract reads on them.

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// The pixels the screen shows over `part` of `widget` (in its coordinates; all of it by default).
QImage ScreenShot(const QWidget *widget, const QRect &part = {});
// The text tesseract reads on `image` as one line: made grey, dark text on light, 4 times larger.
// Fails the running test when tesseract cannot run.
QString ReadLine(const QImage &image);
// Whether every pixel is nearly black.
bool UniformlyDark(const QImage &image);
