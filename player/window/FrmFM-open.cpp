// Opened from the desktop: `Tunelark FILE-OR-ADDRESS` (the desktop entry opens playlists this way), and
// what a copy started later hands over through the one-copy channel, both arrive as the session's
// OpenRequested. Playlist files are read by the playlist readers the tool uses (size-limited, no
// document types); their entries and the addresses given are tried in order, the next when one fails
// to open, until one plays. What plays is a station not in the list, as Find's Play plays it.

#include "common/playlists/playlist-error.h"
#include "common/playlists/playlist.h"
#include "platform/media/media-address.h"
#include "platform/media/media-player-control.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/window/FrmFM.h"

#include <QTimer>
#include <QUrl>

using platform::media::CheckAddress;
using platform::media::CheckedAddress;
using platform::media::MediaPlayer;

namespace {

// Entries tried at most, over all the items of one request: no radio playlist names more.
constexpr qsizetype kMaxOpenedEntries = 64;

void TellNotPlayable(const QString &reason) {
    QString text = reason;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    ui::MessageBox(
        QStringLiteral("This cannot be played. %1.\r\n\r\nTunelark plays playlist files (M3U, PLS, "
                       "XSPF and ASX) and the addresses of internet radio stations.")
            .arg(text),
        ui::Icon::Information, ui::Buttons::OkOnly, ui::kErrorTitle);
}

// The stations an item names: itself when it is a network address, else the entries of the playlist
// file it names. Tells the listener and gives nothing when it is neither.
common::StationList StationsOf(const QString &item) {
    if (CheckAddress(item).kind == CheckedAddress::Kind::Network)
        return {{item, item}};
    const QUrl url(item);
    QString path = item;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().size() > 1) { // a scheme, not a drive letter
        TellNotPlayable(QStringLiteral("'%1' is no address of a station").arg(item));
        return {};
    }
    try {
        common::StationList entries = common::ReadPlaylistFile(path);
        if (entries.isEmpty())
            TellNotPlayable(QStringLiteral("playlist '%1' names no station that can be played").arg(path));
        return entries;
    } catch (const common::PlaylistError &error) {
        TellNotPlayable(error.message);
        return {};
    }
}

} // namespace

void FrmFM::CreateOpen() {
    connect(&Session, &session::ListeningSession::OpenRequested, this,
            [this](const QStringList &items) { OpenFromDesktop(items); });
    // The session sees each change before this window's control does: an entry that failed to open
    // gives way to the next before the failure is told.
    connect(&Session, &session::ListeningSession::StatusChange, this, [this] {
        if (m_opened.isEmpty() || !Session.IsCurrent(m_openedTicket))
            return;
        const int state = Session.Media().playState();
        if (state == MediaPlayer::Playing) {
            m_opened.clear(); // this one plays: what follows is for the reconnect to mind
        } else if (state == MediaPlayer::Ready && Session.Media().Error().errorCount() > 0 &&
                   !Session.Reconnecting() && m_openedNext < m_opened.size()) {
            Session.Media().Error().clearErrorQueue();
            // Opened anew once the media player has finished telling this failure.
            QTimer::singleShot(0, this, [this, ticket = m_openedTicket] {
                if (Session.IsCurrent(ticket))
                    PlayNextOpened();
            });
        }
    });
}

void FrmFM::OpenFromDesktop(const QStringList &items) {
    common::StationList stations;
    for (const QString &item : items) {
        for (const common::Station &station : StationsOf(item)) {
            if (stations.size() < kMaxOpenedEntries)
                stations.append(station);
        }
    }
    if (stations.isEmpty())
        return;
    mnuShow_Click();
    m_opened = stations;
    m_openedNext = 0;
    PlayNextOpened();
}

bool FrmFM::PlayNextOpened() {
    if (m_openedNext >= m_opened.size())
        return false;
    bool started = false;
    ui::RunShowingErrors([&] {
        PlayUnlisted(m_opened[m_openedNext++]);
        m_openedTicket = Session.CurrentTicket();
        started = true;
    });
    return started;
}
