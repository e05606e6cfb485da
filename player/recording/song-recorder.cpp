#include "player/recording/song-recorder.h"

#include "platform/files/file-placing.h"
#include "platform/stream/icy-reader.h"
#include "player/now-playing/artist-title.h"
#include "player/recording/id3v2-tag.h"
#include "player/recording/song-file-name.h"

#include <QDir>
#include <QFileInfo>

namespace recording {

namespace {

// Bounds the search for a free name among files of other recorders.
constexpr int kMaxNameTries = 100;

// The highest "NN " a file of `folder` starts with, so a second recording on the same day, or another
// recorder in the same folder, goes on counting instead of meeting the files there.
int HighestNumberIn(const QDir &folder) {
    int highest = 0;
    for (const QString &name : folder.entryList(QDir::Files)) {
        qsizetype digits = 0;
        while (digits < name.size() && digits < 6 && name.at(digits).isDigit())
            ++digits;
        if (digits > 0 && digits < name.size() && name.at(digits) == u' ')
            highest = std::max(highest, name.left(digits).toInt());
    }
    return highest;
}

// Anything has the name, a link that leads nowhere included.
bool IsTaken(const QString &path) {
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

} // namespace

SongRecorder::SongRecorder(const QString &folder, const QString &station, const QString &extension,
                           bool titled)
    : m_folder(folder), m_station(station), m_extension(extension), m_waitingForTitle(titled) {
    QDir().mkpath(folder);
}

SongRecorder::~SongRecorder() { finish(); }

QString SongRecorder::write(QByteArrayView audio) {
    if (!m_failure.isEmpty())
        return m_failure;
    // A title comes every icy-metaint bytes; more without one (a stream that broke off and came back
    // before naming its song) is not held any longer: it goes into a file named after the station.
    if (m_waitingForTitle && m_beforeTitle.size() + audio.size() <= platform::stream::kMaxMetaInterval) {
        m_beforeTitle += audio;
        return QString();
    }
    if (m_waitingForTitle) {
        if (const QString error = songNamed(std::nullopt); !error.isEmpty())
            return error;
    }
    // The first file (the others open as their titles come): the recording began in its song's middle.
    if (!m_file.isOpen()) {
        if (const QString error = open(QString(), true); !error.isEmpty())
            return error;
    }
    return writeOut(audio);
}

QString SongRecorder::songNamed(const std::optional<QString> &title) {
    if (!m_failure.isEmpty())
        return m_failure;
    if (m_waitingForTitle) {
        m_waitingForTitle = false;
        if (const QString error = open(title.value_or(QString()), true); !error.isEmpty())
            return error;
        const QByteArray held = std::exchange(m_beforeTitle, QByteArray());
        return writeOut(held);
    }
    if (!title || *title == m_title)
        return QString();
    if (const QString error = close(false); !error.isEmpty())
        return error;
    return open(*title, false);
}

QString SongRecorder::songBegins(const QString &title, bool fromItsStart) {
    if (!m_failure.isEmpty())
        return m_failure;
    if (m_file.isOpen() && title == m_title) {
        // The same song goes on; joined again in its middle (after a drop), its file has a gap.
        m_cut = m_cut || !fromItsStart;
        return QString();
    }
    if (const QString error = close(!fromItsStart); !error.isEmpty())
        return error;
    return open(title, !fromItsStart);
}

void SongRecorder::bytesLost() { m_cut = m_cut || m_file.isOpen(); }

QString SongRecorder::finish() {
    if (m_waitingForTitle) {
        m_waitingForTitle = false;
        if (m_beforeTitle.isEmpty())
            return QString();
        if (const QString error = open(QString(), true); !error.isEmpty())
            return error;
        if (const QString error = writeOut(std::exchange(m_beforeTitle, QByteArray())); !error.isEmpty())
            return error;
    }
    return close(true);
}

QString SongRecorder::open(const QString &title, bool cutAtStart) {
    m_title = title;
    m_markedPartial = cutAtStart;
    m_cut = false;
    QString error;
    QString tried;
    const int first = std::max(m_nextNumber, HighestNumberIn(QDir(m_folder)) + 1);
    m_number = claimName(first, m_markedPartial, [&](const QString &path) {
        tried = path;
        m_file.setFileName(path);
        // Made new, so that no file of another recorder, and nothing a link at the name leads to, is
        // written into. Unbuffered: a full disk is known at the write that meets it.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return platform::files::Placed::Done;
        error = m_file.errorString();
        m_file.setFileName(QString());
        return IsTaken(path) ? platform::files::Placed::NameTaken : platform::files::Placed::Failed;
    });
    if (m_number == 0) {
        m_failure = QStringLiteral("The file %1 cannot be created: %2").arg(tried, error);
        return m_failure;
    }
    if (m_extension != QLatin1String("mp3"))
        return QString();
    const now_playing::ArtistTitle parts = now_playing::SplitArtistTitle(title);
    return writeOut(Id3v2Tag(parts.title, parts.artist, m_station));
}

QString SongRecorder::close(bool partial) {
    if (!m_file.isOpen())
        return QString();
    partial = partial || m_cut;
    const QString path = m_file.fileName();
    m_file.close();
    m_file.setFileName(QString());
    if (!partial || m_markedPartial) {
        m_finished.append(path);
        return QString();
    }
    QString error = QStringLiteral("every name is taken");
    QString partialPath;
    const int number = claimName(m_number, true, [&](const QString &to) {
        partialPath = to;
        return platform::files::RenameWithoutReplacing(path, to, &error);
    });
    m_finished.append(number != 0 ? partialPath : path);
    return number != 0
               ? QString()
               : QStringLiteral("The file %1 cannot be renamed to %2: %3").arg(path, partialPath, error);
}

int SongRecorder::claimName(int number, bool partial,
                            const std::function<platform::files::Placed(const QString &path)> &take) {
    const QDir folder(m_folder);
    for (int tries = 0; tries < kMaxNameTries; ++tries) {
        switch (take(folder.filePath(SongFileName(number, song(), partial, m_extension)))) {
        case platform::files::Placed::Done:
            m_nextNumber = std::max(m_nextNumber, number + 1);
            return number;
        case platform::files::Placed::Failed:
            return 0;
        case platform::files::Placed::NameTaken:
            number = std::max(number + 1, HighestNumberIn(folder) + 1);
            break;
        }
    }
    return 0;
}

QString SongRecorder::song() const { return m_title.isEmpty() ? m_station : m_title; }

QString SongRecorder::writeOut(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString();
    if (m_file.write(bytes.data(), bytes.size()) == bytes.size())
        return QString();
    m_failure = QStringLiteral("Writing %1 failed: %2").arg(m_file.fileName(), m_file.errorString());
    close(true);
    return m_failure;
}

} // namespace recording
