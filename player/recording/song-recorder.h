#pragma once
// Saves a stream's own bytes (never re-encoded) one file per song, "NN Artist - Title.ext" in its
// folder: a new file where the stream's title changes, so the files together hold exactly the stream's
// audio. The first song and the last one were cut off by the start and the end of the recording and
// are marked " (partial)", as is every song the recorder was not given whole (see songBegins and
// bytesLost). MP3 files start with an ID3v2 tag naming the song and the station. Bytes go
// straight to disk; the only ones held are those that come before the stream first names its song (at
// most one icy-metaint interval, kMaxMetaInterval).
//
// Each file is made new, numbered after the files the folder holds, and takes the next free number
// when its name is taken, so recorders sharing a folder (the window and a rip) never write into,
// replace or remove each other's files, nor follow a symbolic link planted at a name.

#include "platform/files/file-placing.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace recording {

class SongRecorder {
public:
    // Files go into `folder` (created when missing), numbered after the numbered files it holds.
    // `titled`: the stream names its songs, so the first file waits for the first metadata.
    SongRecorder(const QString &folder, const QString &station, const QString &extension, bool titled);
    ~SongRecorder();

    // Each of these returns an empty text, or why the recording cannot go on (the files so far stay).

    // The next audio bytes of the song now playing.
    QString write(QByteArrayView audio);
    // The stream's metadata came: `title` is the song it names, or nothing when it names none. A title
    // other than the current song's starts a new file.
    QString songNamed(const std::optional<QString> &title);
    // For a stream whose song starts are known (the player's own): the song called `title` plays from
    // the next byte written, from its first byte when `fromItsStart`. Another title than the current
    // song's starts a new file; a song joined in its middle leaves the one before cut off at its end.
    QString songBegins(const QString &title, bool fromItsStart);
    // Bytes of the stream were lost before the next ones: the current song's file is marked partial.
    void bytesLost();
    // Closes the last file, marked " (partial)".
    QString finish();

    // The file being written (a full path) and its size so far; empty before the first one.
    QString currentFile() const { return m_file.fileName(); }
    qint64 currentSize() const { return m_file.isOpen() ? m_file.size() : 0; }
    // The files closed so far, full paths.
    const QStringList &finishedFiles() const { return m_finished; }

private:
    // A new file for the song called `title`, marked partial from the start when `cutAtStart`.
    QString open(const QString &title, bool cutAtStart);
    QString close(bool partial);
    // Tries `take` at the song's name with `number`, then at the next number the folder leaves free
    // while the name is taken; the number it took, or 0 when it failed or found no free name.
    int claimName(int number, bool partial,
                  const std::function<platform::files::Placed(const QString &path)> &take);
    QString writeOut(QByteArrayView bytes);
    // What the current file is named after: its title, else the station.
    QString song() const;

    QString m_folder;
    QString m_station;
    QString m_extension;
    int m_nextNumber = 1;
    int m_number = 0;
    QString m_title;
    bool m_markedPartial = false; // the current file's name says " (partial)" already
    bool m_cut = false;           // the current file lacks some of its song
    bool m_waitingForTitle;
    QByteArray m_beforeTitle;
    QFile m_file;
    QStringList m_finished;
    QString m_failure; // once set, the recording is over
};

} // namespace recording
