/*
 * Keeps the directory's logo address for each station the listener took, and turns those addresses
 * into cached PNG files. RememberLogos and LogoAddressFor share logos.tsv, one tab-separated pair
 * per line, oldest first; each rewrite moves a station to the end and trims from the front.
 * LogoFetch answers from the cache file when it exists; otherwise it fetches the kept address, and
 * ReadLogo checks the bytes before they are re-encoded as PNG under CachedLogoPath. A failure at
 * any step means `found` never comes.
 */
#include "directory/station-logos.h"

#include "common/user-data.h"
#include "platform/http/http-fetch.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace directory {

namespace {

// The kept addresses' file is read no further: kMaxKeptLogos lines of two addresses each.
constexpr qint64 kMaxListBytes = kMaxKeptLogos * (2 * kMaxAddressLength + 2);

// The kept pairs live in the user's data folder beside the station list, not in the cache folder
// where the images go.
QString LogoListPath() { return common::UserDataFolder() + QStringLiteral("/logos.tsv"); }

// The kept pairs, oldest first.
QList<std::pair<QString, QString>> KeptLogos() {
    // A missing or unreadable file gives no pairs; the caller treats that the same as a file with
    // nothing kept.
    QList<std::pair<QString, QString>> kept;
    QFile file(LogoListPath());
    if (!file.open(QIODevice::ReadOnly))
        return kept;
    // The read is capped at kMaxListBytes, so an oversized file yields only its first lines; a
    // line cut at the cap still parses if it has its tab.
    const QByteArray text = file.read(kMaxListBytes);
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // A tab at position 0 (no station address) or no tab at all skips the line; anything after
        // the first tab is the logo address.
        if (tab > 0)
            kept.append({QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1))});
    }
    return kept;
}

// Whole files only: a cut one decodes as far as it goes, with the rest painted grey.
bool LooksWhole(const QByteArray &bytes, const QByteArray &format) {
    // A PNG without its closing chunk name anywhere in the bytes counts as cut off.
    if (format == "png")
        return bytes.contains("IEND");
    if (format == "jpeg" || format == "jpg") {
        QByteArray end = bytes;
        // Trailing NUL, newline, carriage return and space bytes are dropped first, so padding
        // after the end marker does not reject a JPEG.
        while (end.endsWith('\0') || end.endsWith('\n') || end.endsWith('\r') || end.endsWith(' '))
            end.chop(1);
        return end.endsWith("\xFF\xD9");
    }
    // GIF, ICO and BMP are taken as they come.
    return true;
}

} // namespace

// A station without a logo, or whose address holds a tab, is skipped because its line could not be
// split back apart.
bool RememberLogos(const QList<DirectoryStation> &stations) {
    QList<std::pair<QString, QString>> kept = KeptLogos();
    bool changed = false;
    for (const DirectoryStation &station : stations) {
        if (station.logo.isEmpty() || station.address.contains(u'\t'))
            continue;
        // Removing the older pair first keeps at most one pair per station and moves a re-chosen
        // station to the end, the newest place.
        kept.removeIf([&](const auto &pair) { return pair.first == station.address; });
        kept.append({station.address, station.logo});
        changed = true;
    }
    // When nothing was skipped-in, the file is not rewritten and the call counts as a success.
    if (!changed)
        return true;
    // Trims from the front, the oldest end: 5003 pairs drop the first 3.
    if (kept.size() > kMaxKeptLogos)
        kept.remove(0, kept.size() - kMaxKeptLogos);
    QDir().mkpath(common::UserDataFolder());
    // QSaveFile writes to a temporary file and replaces logos.tsv only on commit, so a failed
    // write leaves the old list whole.
    QSaveFile file(LogoListPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const auto &[station, logo] : std::as_const(kept))
        file.write(station.toUtf8() + '\t' + logo.toUtf8() + '\n');
    return file.commit();
}

QString LogoAddressFor(const QString &stationAddress) {
    const QList<std::pair<QString, QString>> kept = KeptLogos();
    // Searches from the newest pair back, so the latest address for a station wins; the file is
    // read again on every call.
    for (auto pair = kept.crbegin(); pair != kept.crend(); ++pair)
        if (pair->first == stationAddress)
            return pair->second;
    return {};
}

QString CachedLogoPath(const QString &stationAddress) {
    // The SHA-1 of the address, in hex, gives a fixed-length file name that takes no characters
    // from the address itself.
    const QByteArray key = QCryptographicHash::hash(stationAddress.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tunelark/logos/") + QString::fromLatin1(key) + QStringLiteral(".png");
}

// The format comes from the bytes, not from the address, and the size comes from the header before
// any decoding, so a 600 × 400 image is turned away without being decoded.
QImage ReadLogo(const QByteArray &bytes) {
    static const QList<QByteArray> kFormats = {"png", "jpeg", "jpg", "gif", "ico", "bmp"};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    // An unknown or unreadable size is empty and rejects the image, as does a format outside the
    // list or a file LooksWhole finds cut off.
    const QSize size = reader.size();
    if (!kFormats.contains(format) || !LooksWhole(bytes, format) || size.isEmpty() ||
        size.width() > kMaxLogoSide || size.height() > kMaxLogoSide)
        return {};
    return reader.read();
}

LogoFetch::LogoFetch(const QString &stationAddress, QObject *parent)
    : QObject(parent), m_station(stationAddress) {
    // A cached file answers at once, even if its station no longer has a kept logo address.
    const QString cached = CachedLogoPath(stationAddress);
    if (QFile::exists(cached)) {
        // Deferred through the event loop so the caller can connect to `found` after constructing
        // the object.
        QTimer::singleShot(0, this, [this, cached] { emit found(cached); });
        return;
    }
    const QUrl logo(LogoAddressFor(stationAddress));
    // With no kept address nothing is fetched and `found` never comes.
    if (logo.isEmpty())
        return;
    // The Fetch is a child of this object, so destroying the LogoFetch also ends its download.
    auto *fetch = new platform::http::Fetch(logo, kLogoTimeLimitMs, kMaxLogoBytes, this);
    connect(fetch, &platform::http::Fetch::finished, this, [this, fetch](const platform::http::Reply &reply) {
        fetch->deleteLater();
        if (reply.ok())
            fetched(reply.body);
    });
}

// The image is saved as PNG whatever format it came in, so the cache holds only what Qt decoded.
void LogoFetch::fetched(const QByteArray &bytes) {
    const QImage logo = ReadLogo(bytes);
    const QString path = CachedLogoPath(m_station);
    if (logo.isNull() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile file(path);
    // The cached file appears only on commit, so a cut write never leaves a half file that the
    // constructor would later take as cached.
    if (!file.open(QIODevice::WriteOnly) || !logo.save(&file, "PNG") || !file.commit())
        return;
    emit found(path);
}

} // namespace directory
