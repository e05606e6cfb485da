#pragma once
// Station logos. The directory names a logo (its "favicon") for many stations: the logo addresses of
// the stations the listener found are kept beside the station list, in the user's data folder
// (logos.tsv: the station's address, a tab, the logo's address; the station file does not change).
// A logo is fetched once over the HTTP layer (30 s, 512 KiB at most), checked with Qt's image reader
// (PNG, JPEG, GIF, ICO or BMP, whole, at most 512 × 512 pixels) and cached as a PNG file in
// $XDG_CACHE_HOME/Tunelark/logos/. A broken or hostile image gives no logo.

#include "directory/directory-station.h"

#include <QImage>
#include <QObject>
#include <QString>

namespace directory {

constexpr qint64 kMaxLogoBytes = 512 * 1024;
constexpr int kMaxLogoSide = 512;
constexpr int kLogoTimeLimitMs = 30000;
// The most logo addresses kept; the oldest go first.
constexpr int kMaxKeptLogos = 5000;

// Keeps the logo addresses of `stations`, found in the directory. False when the file could not be
// written.
bool RememberLogos(const QList<DirectoryStation> &stations);
// The logo address kept for the station at `stationAddress`; empty when none.
QString LogoAddressFor(const QString &stationAddress);
// Where the logo of the station at `stationAddress` is cached, found or not.
QString CachedLogoPath(const QString &stationAddress);
// The logo `bytes` hold, or a null image when they are not one to show.
QImage ReadLogo(const QByteArray &bytes);

// Finds the logo of one station: at once when it is cached, else fetched when its address is kept.
//
// Threads: the thread that makes it; `found` comes through its event loop.
class LogoFetch : public QObject {
    Q_OBJECT
public:
    explicit LogoFetch(const QString &stationAddress, QObject *parent = nullptr);

signals:
    // Once, when the station has a logo: the cached file.
    void found(const QString &path);

private:
    void fetched(const QByteArray &bytes);

    QString m_station;
};

} // namespace directory
