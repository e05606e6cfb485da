#include "player/startup/open-items.h"

#include <QFileInfo>
#include <QUrl>

namespace player {

namespace {

QString Item(const QString &argument) {
    const QUrl url(argument);
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).absoluteFilePath();
    // A scheme of one letter is a drive letter; a path with a colon, such as "a:b.pls", is no address.
    if (url.isValid() && url.scheme().size() > 1 && argument.contains(QLatin1String("://")))
        return argument;
    return QFileInfo(argument).absoluteFilePath();
}

} // namespace

QStringList ItemsToOpen(const QStringList &arguments) {
    QStringList items;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (argument.isEmpty() || (options && argument.startsWith(u'-')))
            continue;
        items.append(Item(argument));
    }
    return items;
}

} // namespace player
