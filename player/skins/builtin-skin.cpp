#include "player/skins/builtin-skin.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <future>
#include <memory>

namespace player {

namespace {

QString ResourcePath(const QString &skinFileName) {
    return QStringLiteral(":/builtin-skin/") + QFileInfo(skinFileName).completeBaseName() +
           QStringLiteral(".png");
}

} // namespace

QPixmap BuiltInImage(const QString &skinFileName) { return QPixmap(ResourcePath(skinFileName)); }

DeferredPicture BuiltInImageWhenNeeded(const QString &skinFileName) {
    const QString path = ResourcePath(skinFileName);
    return {QImageReader(path).size(), [path] { return QPixmap(path); }};
}

DeferredPicture BuiltInImageReadAhead(const QString &skinFileName) {
    const QString path = ResourcePath(skinFileName);
    // Not std::async: the picture may be dropped unread (a skin brings its own), which must not wait.
    auto reading = std::make_shared<std::promise<QImage>>();
    std::shared_future<QImage> image = reading->get_future().share();
    QThreadPool::globalInstance()->start([reading, path] { reading->set_value(QImage(path)); });
    return {QImageReader(path).size(), [image] { return QPixmap::fromImage(image.get()); }};
}

} // namespace player
