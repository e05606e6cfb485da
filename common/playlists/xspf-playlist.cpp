/*
 * Reads and writes XSPF playlists with Qt's streaming XML reader and writer. ParseXspf refuses a
 * DTD, checks that the root is <playlist>, then descends only into trackList and track, skipping
 * every other element whole so the reader stays in step with the nesting. ErrorAtEnd then drains
 * the rest, so malformed XML anywhere in the document fails the read. FormatXspf writes the
 * namespaced playlist/trackList/track tree, with each address and name passed through OnOneLine.
 */
#include "common/playlists/xspf-playlist.h"

#include "common/one-line.h"
#include "common/playlists/playlist-error.h"
#include "common/playlists/playlist-xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace common {

namespace {

const QString kNamespace = QStringLiteral("http://xspf.org/ns/0/");

PlaylistError XspfError(const QString &problem) {
    return PlaylistError(QStringLiteral("is not a valid XSPF playlist: %1").arg(problem));
}

Station ReadTrack(QXmlStreamReader &xml) {
    Station entry;
    bool hasLocation = false;
    bool hasTitle = false;
    // readNextStartElement returns false at this track's end tag, so the loop sees only the
    // track's children.
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        // Only the first location and the first title count; later ones are skipped like unknown
        // elements.
        if (name == QLatin1String("location") && !hasLocation) {
            hasLocation = true;
            // SkipChildElements reads past nested markup instead of stopping with an error.
            entry.address = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (name == QLatin1String("title") && !hasTitle) {
            hasTitle = true;
            entry.name = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else {
            xml.skipCurrentElement();
        }
    }
    return entry;
}

void ReadTrackList(QXmlStreamReader &xml, StationList *entries) {
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("track"))
            entries->append(ReadTrack(xml));
        else
            xml.skipCurrentElement();
    }
}

} // namespace

StationList ParseXspf(const QByteArray &content) {
    QXmlStreamReader xml(content);
    if (!ReadToRootWithoutDtd(xml))
        throw XspfError(QStringLiteral("document type declarations are refused"));
    // When the reader has already failed, the name check is skipped so that ErrorAtEnd reports the
    // real XML error instead.
    if (!xml.hasError() && xml.name() != QLatin1String("playlist"))
        throw XspfError(QStringLiteral("the root element is <%1>, not <playlist>").arg(xml.name()));
    StationList entries;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("trackList"))
            ReadTrackList(xml, &entries);
        else
            xml.skipCurrentElement();
    }
    if (const QString error = ErrorAtEnd(xml); !error.isEmpty())
        throw XspfError(error);
    return entries;
}

QByteArray FormatXspf(const StationList &stations) {
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kNamespace);
    xml.writeStartElement(kNamespace, QStringLiteral("playlist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xml.writeStartElement(kNamespace, QStringLiteral("trackList"));
    for (const Station &station : stations) {
        xml.writeStartElement(kNamespace, QStringLiteral("track"));
        xml.writeTextElement(kNamespace, QStringLiteral("location"), OnOneLine(station.address));
        xml.writeTextElement(kNamespace, QStringLiteral("title"), OnOneLine(station.name));
        xml.writeEndElement();
    }
    // writeEndDocument closes the trackList and playlist elements that are still open.
    xml.writeEndDocument();
    return content;
}

} // namespace common
