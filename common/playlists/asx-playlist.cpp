/*
 * Reads and writes ASX playlists with Qt's XML stream reader and writer. ParseAsx parses the text
 * as it is and, only when that fails, tries once more with bare ampersands escaped.
 * ParseWellFormed refuses a document type declaration, checks the root element and collects
 * entries in one flat pass, reading each entry with ReadEntry. FormatAsx writes an XML
 * declaration, an asx root of version 3.0 and, for each station, an entry with a title and a ref.
 */
#include "common/playlists/asx-playlist.h"

#include "common/one-line.h"
#include "common/playlists/playlist-error.h"
#include "common/playlists/playlist-xml.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace common {

namespace {

PlaylistError AsxError(const QString &problem) {
    return PlaylistError(QStringLiteral("is not a valid ASX playlist: %1").arg(problem));
}

// The comparison ignores letter case, so "ASX", "Entry" and "HREF" all match.
bool Is(QStringView name, QLatin1String expected) { return name.compare(expected, Qt::CaseInsensitive) == 0; }

// Escapes each "&" that starts no character or entity reference. The lookahead is bounded, so the
// scan stays linear.
QString WithBareAmpersandsEscaped(const QString &text) {
    // The pattern is static, so it is compiled once. Numeric references allow 1 to 8 digits and
    // entity names 1 to 32 characters: "a&b=1" becomes "a&amp;b=1", while "&amp;" and "&#38;" stay
    // as they are.
    static const QRegularExpression bare(
        QStringLiteral("&(?!#[0-9]{1,8};|#[xX][0-9a-fA-F]{1,8};|[A-Za-z][A-Za-z0-9]{0,31};)"));
    return QString(text).replace(bare, QStringLiteral("&amp;"));
}

QString HrefOf(const QXmlStreamReader &xml) {
    // The first attribute named href in any letter case wins; a ref without one yields an empty
    // string.
    for (const QXmlStreamAttribute &attribute : xml.attributes()) {
        if (Is(attribute.name(), QLatin1String("href")))
            return attribute.value().toString();
    }
    return QString();
}

Station ReadEntry(QXmlStreamReader &xml) {
    Station entry;
    bool hasTitle = false;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        // Only the first title is kept. readElementText leaves the reader on the title's end tag,
        // so the loop moves on to the next sibling.
        if (Is(name, QLatin1String("title")) && !hasTitle) {
            hasTitle = true;
            entry.name = xml.readElementText(QXmlStreamReader::SkipChildElements);
            continue;
        }
        // Because the test is on an empty address, a ref with a missing or empty href lets a later
        // ref supply the address.
        if (Is(name, QLatin1String("ref")) && entry.address.isEmpty())
            entry.address = HrefOf(xml);
        // Every other element, and each ref after it is read, is skipped whole, so nested content
        // is never taken as children of the entry.
        xml.skipCurrentElement();
    }
    return entry;
}

StationList ParseWellFormed(const QString &text) {
    QXmlStreamReader xml(text);
    if (!ReadToRootWithoutDtd(xml))
        throw AsxError(QStringLiteral("document type declarations are refused"));
    // The root check is skipped after a parse error, so ErrorAtEnd reports that error instead.
    if (!xml.hasError() && !Is(xml.name(), QLatin1String("asx")))
        throw AsxError(QStringLiteral("the root element is <%1>, not <asx>").arg(xml.name()));
    // One flat pass: entries are found at any depth without a recursion that deep nesting could exhaust.
    StationList entries;
    while (!xml.atEnd()) {
        // ReadEntry consumes an entry up to its end tag, so the flat pass finds entries under
        // "repeat" or at any other depth, but never an entry nested inside another entry.
        if (xml.readNext() == QXmlStreamReader::StartElement && Is(xml.name(), QLatin1String("entry")))
            entries.append(ReadEntry(xml));
    }
    // An error anywhere throws, so a truncated file yields no partial list.
    if (const QString error = ErrorAtEnd(xml); !error.isEmpty())
        throw AsxError(error);
    return entries;
}

} // namespace

StationList ParseAsx(const QString &text) {
    try {
        return ParseWellFormed(text);
    } catch (const PlaylistError &) {
        // Read as written first, so a "&" in a CDATA section stays one.
        const QString escaped = WithBareAmpersandsEscaped(text);
        // Each replacement adds four characters, so an unchanged size means no bare "&" was found
        // and the first error is rethrown.
        if (escaped.size() == text.size())
            throw;
        // A failure on the escaped text propagates from here without another attempt.
        return ParseWellFormed(escaped);
    }
}

QByteArray FormatAsx(const StationList &stations) {
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    // Declared, since readers of ASX otherwise guess the encoding.
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("asx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("3.0"));
    for (const Station &station : stations) {
        xml.writeStartElement(QStringLiteral("entry"));
        // OnOneLine keeps line breaks out of the title and address; the writer itself escapes "&"
        // and "<".
        xml.writeTextElement(QStringLiteral("title"), OnOneLine(station.name));
        xml.writeEmptyElement(QStringLiteral("ref"));
        xml.writeAttribute(QStringLiteral("href"), OnOneLine(station.address));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return content;
}

} // namespace common
