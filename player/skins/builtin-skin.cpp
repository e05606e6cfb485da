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

QString ResourcePath(const QString &skinFileName) {
    return QStringLiteral(":/builtin-skin/") + QFileInfo(skinFileName).completeBaseName() +
           QStringLiteral(".png");
}

// The size a built-in picture states in its PNG header, read without an image reader: the first image
// reader of a run looks up every image format plugin, which the pictures read ahead do on their thread.
QSize HeaderSize(const QString &path) {
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(24) : QByteArray();
    if (header.size() < 24 || !header.startsWith("\x89PNG\r\n\x1a\n") || header.mid(12, 4) != "IHDR")
        return QImageReader(path).size();
    return QSize(int(qFromBigEndian<quint32>(header.constData() + 16)),
                 int(qFromBigEndian<quint32>(header.constData() + 20)));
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
