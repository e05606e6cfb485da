/*
 * Reads what the screen shows over a widget. ScreenShot grabs a region of the whole screen at the
 * widget's global position. ReadLine prepares an image as a large, dark-on-light grey picture and
 * runs the tesseract command on a temporary PNG of it. UniformlyDark checks the grey level of
 * every pixel.
 */
#include "tests/support/screen-text.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

QImage ScreenShot(const QWidget *widget, const QRect &part) {
    // A null part means the whole widget.
    const QRect area = part.isNull() ? widget->rect() : part;
    const QPoint origin = widget->mapToGlobal(area.topLeft());
    // Window id 0 grabs the desktop itself, so a native window over the widget shows in the
    // result; RGB32 gives every grab the same pixel format.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QString ReadLine(const QImage &image) {
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8)
                      .scaled(image.size() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 sum = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            sum += qGray(grey.pixel(x, y));
    // A mean grey below 128 counts as light text on a dark ground, and inverting turns it into
    // dark on light; an empty image skips this check, which avoids dividing by zero.
    if (grey.width() * grey.height() > 0 && sum / (qint64(grey.width()) * grey.height()) < 128)
        grey.invertPixels();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("line.png"));
    if (!grey.save(file)) {
        QTest::qFail("the screenshot could not be saved for tesseract", __FILE__, __LINE__);
        return {};
    }
    QProcess tesseract;
    // "-" sends the text to stdout, and page segmentation mode 7 reads the image as a single line.
    tesseract.start(QStringLiteral("tesseract"), {file, QStringLiteral("-"), QStringLiteral("--psm"), QStringLiteral("7")});
    if (!tesseract.waitForFinished(30000) || tesseract.exitCode() != 0) {
        QTest::qFail("tesseract (tesseract-ocr) could not read the screen", __FILE__, __LINE__);
        return {};
    }
    // simplified folds tesseract's line breaks and surrounding spaces into single spaces.
    return QString::fromUtf8(tesseract.readAllStandardOutput()).simplified();
}

bool UniformlyDark(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 40)
                return false;
    return true;
}
