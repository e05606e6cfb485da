#include "player/skins/builtin-skin.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <QtEndian>
#include <future>
#include <memory>

namespace player {

namespace {

// The faceplate is kept as a plain pixel map, which is read fast, the rest as PNG files.
QString ResourcePath(const QString &skinFileName) {
    const QString name = QFileInfo(skinFileName).completeBaseName();
    return QStringLiteral(":/builtin-skin/") + name +
           (name == QLatin1String("Main") ? QStringLiteral(".ppm") : QStringLiteral(".png"));
}

// The size a built-in picture states in its header (PNG's IHDR chunk, or the pixel map's first
// fields), read without an image reader: the first image reader of a run looks up every image format
// plugin, which the pictures read ahead do on their thread.
QSize HeaderSize(const QString &path) {
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(24) : QByteArray();
    if (header.size() == 24 && header.startsWith("\x89PNG\r\n\x1a\n") && header.mid(12, 4) == "IHDR")
        return QSize(int(qFromBigEndian<quint32>(header.constData() + 16)),
                     int(qFromBigEndian<quint32>(header.constData() + 20)));
    // "P6", the width and the height, apart by white space.
    const QList<QByteArray> fields = header.simplified().split(' ');
    bool wide = false;
    bool high = false;
    if (fields.size() >= 3 && fields[0] == "P6") {
        const QSize size(fields[1].toInt(&wide), fields[2].toInt(&high));
        if (wide && high)
            return size;
    }
    return QImageReader(path).size();
}

} // namespace

QPixmap BuiltInImage(const QString &skinFileName) { return QPixmap(ResourcePath(skinFileName)); }

DeferredPicture BuiltInImageWhenNeeded(const QString &skinFileName) {
    const QString path = ResourcePath(skinFileName);
    return {HeaderSize(path), [path] { return QPixmap(path); }};
}

DeferredPicture BuiltInImageReadAhead(const QString &skinFileName) {
    const QString path = ResourcePath(skinFileName);
    // Not std::async: the picture may be dropped unread (a skin brings its own), which must not wait.
    auto reading = std::make_shared<std::promise<QImage>>();
    std::shared_future<QImage> image = reading->get_future().share();
    QThreadPool::globalInstance()->start([reading, path] { reading->set_value(QImage(path)); });
    return {HeaderSize(path), [image] { return QPixmap::fromImage(image.get()); }};
}

} // namespace player
