#include "common/playlists/m3u-playlist.h"

#include "common/one-line.h"
#include "common/playlists/playlist-lines.h"

#include <utility>

namespace common {

namespace {

const QString kExtInf = QStringLiteral("#EXTINF:");

// The title of an #EXTINF line: what follows the first comma outside the quoted attribute values that
// some writers put between the length and the comma.
QString ExtInfTitle(QStringView line) {
    bool quoted = false;
    for (qsizetype i = kExtInf.size(); i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u',' && !quoted)
            return line.mid(i + 1).trimmed().toString();
    }
    return QString();
}

} // namespace

StationList ParseM3u(const QString &text) {
    StationList entries;
    QString title;
    ForEachPlaylistLine(text, [&](QStringView rawLine) {
        const QStringView line = rawLine.trimmed();
        if (line.startsWith(kExtInf, Qt::CaseInsensitive))
            title = ExtInfTitle(line);
        else if (!line.isEmpty() && !line.startsWith(u'#'))
            entries.append({std::exchange(title, QString()), line.toString()});
    });
    return entries;
}

QByteArray FormatM3u(const StationList &stations) {
    QString text = QStringLiteral("#EXTM3U\n");
    for (const Station &station : stations)
        text +=
            QStringLiteral("#EXTINF:-1,%1\n%2\n").arg(OnOneLine(station.name), OnOneLine(station.address));
    return text.toUtf8();
}

} // namespace common
