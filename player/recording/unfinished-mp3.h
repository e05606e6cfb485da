#pragma once
// A recording's MP3 is made under a working name, "Recorded_….mp3.part", and takes its own name only
// once complete and on the disk: a conversion cut short (the program ended, the power went) never leaves
// a short MP3 that looks whole. Until then the recording's saved WAVE file ("Recorded_….tmp",
// ModRecorder::TemporaryWavePath) stays, and the next start keeps it.

#include <QString>
#include <QStringList>

namespace recording {

// The working name of `mp3` while it is made; the live encoder's (kLiveMp3Suffix) too.
QString UnfinishedMp3Path(const QString &mp3);

// Puts the finished `unfinished` MP3 on the disk and gives it the name `mp3`, replacing a file of that
// name. When it cannot, removes it and raises a common::RuntimeError with the source "<program>.`place`".
void PlaceFinishedMp3(const QString &unfinished, const QString &mp3, const QString &place);

// At start-up, in the recording folder `folder`: removes the MP3 files left unfinished (their sound is
// kept whole elsewhere) and keeps each saved WAVE file whose conversion never ended as "Recorded_….wav",
// named as the recording ("_2", "_3", … when that name is taken). Returns the kept files' paths.
QStringList KeepInterruptedConversions(const QString &folder);

} // namespace recording
