/*
 * Records a station's show into one file for a fixed time. ReadStation delivers each answer to
 * started, each chunk to received and each loss to dropped. started checks the answer, opens the
 * file on the first good one and makes a fresh IcyReader. received passes the audio, through
 * Mp3Joins for MP3, to writeOut. dropped clears the connection's state and schedules a new
 * connection with a ReconnectPolicy bounded by the time left. end is the single exit, guarded by
 * m_ended, reached from the timer, stop, the destructor or an error.
 */
#include "player/recording/show-recording.h"

#include "common/station-codec.h"
#include "platform/files/file-placing.h"
#include "platform/http/stream-reader.h"
#include "platform/stream/icy-reader.h"
#include "player/recording/id3v2-tag.h"
#include "player/recording/song-file-name.h"
#include "player/recording/song-recording-base.h"
#include "player/recording/station-reader.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace recording {

namespace {

// Bounds the search for a free name when shows of the same station start in the same minute.
constexpr int kMaxNameTries = 100;

// Number 1 keeps the plain name; a higher number goes before the last dot, so "a.mp3" with 3 gives
// "a_3.mp3". ShowFileName always puts a dot before the extension.
QString ShowName(const QString &station, const QDateTime &start, int number, const QString &extension) {
    const QString name = ShowFileName(station, start, extension);
    if (number == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    return name.left(dot) + QStringLiteral("_%1").arg(number) + name.mid(dot);
}

} // namespace

// A station name that is empty once made safe for a file name becomes "Radio".
QString ShowFileName(const QString &station, const QDateTime &start, const QString &extension) {
    QString name = SafeFileNamePart(station, kMaxSongFileNameBytes - 32);
    if (name.isEmpty())
        name = QStringLiteral("Radio");
    return QStringLiteral("Recorded_%1_%2.%3")
        .arg(name, start.toString(QStringLiteral("ddMMyy_HHmm")), extension);
}

// The first policy gets the whole duration, capped at the largest int because ReconnectPolicy
// takes an int.
ShowRecording::ShowRecording(const QUrl &address, const QString &recordingFolder, const QString &station,
                             qint64 durationMs, QObject *parent)
    : QObject(parent), m_address(address), m_folder(recordingFolder), m_station(station),
      m_start(QDateTime::currentDateTime()), m_end(m_start.addMSecs(durationMs)),
      m_reconnect(int(std::min<qint64>(durationMs, std::numeric_limits<int>::max()))) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ShowRecording::stop);
    // The timer counts from construction whatever the connection does, so outages use up the
    // show's time.
    m_timer.start(std::chrono::milliseconds(durationMs));
    connectToStation();
}

ShowRecording::~ShowRecording() {
    // Deleted before its end: the file so far is kept, and nobody is told any more.
    blockSignals(true);
    // With m_ended already set this does nothing; otherwise the held MP3 bytes are written and the
    // file is closed and synced.
    end(QString());
}

void ShowRecording::stop() { end(QString()); }

void ShowRecording::connectToStation() {
    // Each attempt makes a new reader; dropped and end release the old one.
    m_reader = ReadStation(
        m_address, this, [this](const platform::http::ResponseHead &head) { started(head); },
        [this](const QByteArray &bytes) { received(bytes); },
        [this](const QString &reason) { dropped(reason); });
}

void ShowRecording::started(const platform::http::ResponseHead &head) {
    const std::optional<qint64> interval =
        platform::stream::MetaIntervalFromHeader(head.header("icy-metaint"));
    const QByteArray contentType = head.header("Content-Type");
    const QString extension = ExtensionForContentType(contentType);
    if (!interval || extension.isEmpty()) {
        // Not a stream (yet): a station's "back soon" page or a broken server is tried again like a drop.
        m_reader->disconnect(this);
        // Without an icy-metaint interval the header is named as the fault; with one, an empty
        // extension means the type is not sound.
        return dropped(interval
                           ? NotSoundText(m_address.toString(), contentType)
                           : QStringLiteral("%1 sent a malformed icy-metaint header").arg(m_address.host()));
    }
    // A reconnection that answers with another type ends the recording, so the file keeps one
    // format.
    if (m_file.isOpen() && extension != m_extension)
        return end(ChangedSoundText(m_address.toString(), contentType, m_extension.toUtf8()));
    if (!m_file.isOpen()) {
        // The icy-name header is cut to 200 bytes before decoding; it names the file only when no
        // station was given.
        const QString named = common::TextFromRecordBytes(head.header("icy-name").left(200)).simplified();
        if (const QString error = openFile(extension, named); !error.isEmpty())
            return end(error);
    }
    // The interval comes from this answer's header, so each connection counts from its own first
    // byte.
    m_icy = std::make_unique<platform::stream::IcyReader>(*interval);
    m_audioSinceAnswer = 0;
}

void ShowRecording::received(const QByteArray &bytes) {
    // Bytes before a usable answer, or after a drop reset the reader, are ignored.
    if (!m_icy)
        return;
    QString error;
    m_icy->feed(
        bytes,
        [this, &error](QByteArrayView audio) {
            m_audioSinceAnswer += audio.size();
            // Only the first write error is kept; later audio of the same chunk is counted but not
            // written.
            if (error.isEmpty())
                error = writeOut(m_extension == QLatin1String("mp3") ? m_joins.take(audio) : audio);
        },
        [](const QByteArray &) {});
    if (!error.isEmpty())
        return end(error);
    // An active policy means a drop happened; after kSoundAgainBytes of audio from this answer it
    // stops, so a later drop starts a fresh policy.
    if (m_reconnect.active() && m_audioSinceAnswer >= kSoundAgainBytes) {
        m_reconnect.stop();
        emit notice(
            QStringLiteral("%1 sends again; the recording goes on in %2.").arg(m_address.toString(), file()));
    }
}

void ShowRecording::dropped(const QString &reason) {
    // deleteLater, because dropped runs from within the reader's own callback.
    m_reader->deleteLater();
    m_reader = nullptr;
    m_icy.reset();
    m_joins.connectionEnded();
    // end uses this reason when no file was ever opened.
    m_lastProblem = reason;
    if (!m_reconnect.active()) {
        // Each drop may wait until the end of the show.
        m_reconnect = now_playing::ReconnectPolicy(int(std::clamp<qint64>(
            QDateTime::currentDateTime().msecsTo(m_end), 0, std::numeric_limits<int>::max())));
        m_reconnect.start();
    }
    const std::optional<int> delay = m_reconnect.nextDelayMs();
    emit notice(QStringLiteral("%1: %2. %3")
                    .arg(m_address.toString(), reason,
                         delay ? QStringLiteral("Trying again until %1.")
                                     .arg(m_end.toString(QStringLiteral("HH:mm:ss")))
                               : QStringLiteral("The show's time is up.")));
    // No delay means no further attempt; the timer still ends the recording.
    if (!delay)
        return;
    // The timer is bound to this object, so it never fires after deletion; m_ended covers an end
    // that came while waiting.
    QTimer::singleShot(*delay, this, [this] {
        if (!m_ended)
            connectToStation();
    });
}

QString ShowRecording::openFile(const QString &extension, const QString &stationName) {
    // Decided once: the given station, else icy-name, else the host.
    if (m_station.isEmpty())
        m_station = stationName.isEmpty() ? m_address.host() : stationName;
    m_extension = extension;
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("The folder %1 cannot be created.").arg(m_folder);
    // Made new, so that no other recording, and nothing a link at the name leads to, is written into.
    // Unbuffered: a full disk is known at the write that meets it.
    for (int number = 1; number <= kMaxNameTries; ++number) {
        m_file.setFileName(QDir(m_folder).filePath(ShowName(m_station, m_start, number, extension)));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // A failed open at a name nothing occupies has another cause, so the search stops with
        // that error.
        const QFileInfo taken(m_file.fileName());
        if (!taken.exists() && !taken.isSymLink())
            return QStringLiteral("The file %1 cannot be created: %2")
                .arg(m_file.fileName(), m_file.errorString());
    }
    // After kMaxNameTries taken names, the error shows the last name tried.
    if (!m_file.isOpen())
        return QStringLiteral("The file %1 cannot be created: every name is taken").arg(m_file.fileName());
    if (extension != QLatin1String("mp3"))
        return QString();
    const QString when = m_start.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // A failed tag write fails the opening, so started ends the recording.
    return writeOut(Id3v2Tag(QStringLiteral("%1 %2").arg(m_station, when), m_station, m_address.toString(),
                             m_start.toString(QStringLiteral("yyyy-MM-ddTHH:mm"))));
}

QString ShowRecording::writeOut(QByteArrayView bytes) {
    // A disk that fills up takes part of a write without an error; the next write names the reason.
    while (!bytes.isEmpty()) {
        const qint64 written = m_file.write(bytes.data(), bytes.size());
        // A write returning 0 or -1 stops the loop; a short one is retried with the rest, e.g.
        // 4096 bytes of which 1000 went leave 3096.
        if (written <= 0)
            break;
        bytes = bytes.sliced(written);
    }
    if (bytes.isEmpty())
        return QString();
    return QStringLiteral("Writing %1 failed: %2. The recording so far is kept.")
        .arg(m_file.fileName(), m_file.errorString());
}

void ShowRecording::end(const QString &error) {
    if (m_ended)
        return;
    m_ended = true;
    // Stopping the timer keeps its timeout from reaching stop again.
    m_timer.stop();
    if (m_reader) {
        m_reader->disconnect(this);
        m_reader->deleteLater();
        m_reader = nullptr;
    }
    QString result = error;
    if (m_file.isOpen()) {
        // The earlier error wins; a write error of the last held bytes is reported only when there
        // was none.
        if (const QString lastBytes = writeOut(m_joins.rest()); result.isEmpty())
            result = lastBytes;
        m_file.close();
        platform::files::SyncToDisk(m_file.fileName());
    } else if (result.isEmpty()) {
        result = QStringLiteral("Nothing was recorded: %1 could not be reached (%2).")
                     .arg(m_address.toString(),
                          m_lastProblem.isEmpty() ? QStringLiteral("no answer") : m_lastProblem);
    }
    emit finished(result);
}

} // namespace recording
