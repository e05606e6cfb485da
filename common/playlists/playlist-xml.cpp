/*
 * Helpers the XML playlist readers share: reaching the root element while refusing a DTD, and
 * draining the reader to report errors.
 */
#include "common/playlists/playlist-xml.h"

namespace common {

bool ReadToRootWithoutDtd(QXmlStreamReader &xml) {
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        if (xml.tokenType() == QXmlStreamReader::DTD)
            return false;
    }
    return true;
}

QString ErrorAtEnd(QXmlStreamReader &xml) {
    // Draining to the end surfaces errors that lie after the last element read.
    while (!xml.atEnd())
        xml.readNext();
    if (!xml.hasError())
        return QString();
    return QStringLiteral("%1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
}

} // namespace common
