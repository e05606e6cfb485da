/*
 * Turns a WAVE recording into an MP3 through one cLameEncoder, in one of two ways. ConvertFile
 * encodes the whole WAVE file, and CompleteFile finishes what a LiveEncoder encoded while the
 * recording ran. Both run inside Converted, which turns a thrown common::RuntimeError into its
 * description and deletes the WAVE file only when the conversion returned empty text. Either way
 * the MP3 is first written under another path, and recording::PlaceFinishedMp3 then gives it its
 * final name.
 */
#include "player/recording/WAVToMP3.h"

#include "common/runtime-error.h"
#include "player/recording/cWavReader.h"
#include "player/recording/error-source.h"
#include "player/recording/live-encoder.h"
#include "player/recording/unfinished-mp3.h"

#include <QFile>

WAVToMP3::WAVToMP3(const QString &libraryPath, recording::ConversionFeedback feedback)
    : m_feedback(feedback), m_cEncoder(libraryPath, std::move(feedback)) {}

QString WAVToMP3::CreateWAVtoMP3(const QString &WavFile, const QString &MP3File, bool removeWAVFile) {
    return Converted([&] { return ConvertFile(WavFile, MP3File); }, WavFile, removeWAVFile);
}

QString WAVToMP3::CompleteLiveMP3(recording::LiveEncoder &live, const QString &WavFile,
                                  const QString &MP3File, bool removeWAVFile) {
    return Converted([&] { return CompleteFile(live, WavFile, MP3File); }, WavFile, removeWAVFile);
}

void WAVToMP3::UseRecordingSettings(cLameEncoder &encoder) { encoder.setEncodingPreset(LQP_FAST_STANDARD); }

QString WAVToMP3::Converted(const std::function<QString()> &convert, const QString &WavFile,
                            bool removeWAVFile) {
    try {
        const QString result = convert();
        // Only a finished MP3 may take the recording's place.
        if (removeWAVFile && result.isEmpty()) {
            QFile wave(WavFile);
            // When removal fails, a file that is still there is reported as a denied permission,
            // and one that is gone as not found.
            if (!wave.remove())
                throw common::RuntimeError::fromNumber(
                    wave.exists() ? common::ErrPermissionDenied : common::ErrFileNotFound,
                    recording::ErrorSource(QStringLiteral("CreateWAVtoMP3")));
        }
        return result;
    } catch (const common::RuntimeError &error) {
        return error.description();
    }
}

QString WAVToMP3::ConvertFile(const QString &WavFile, const QString &MP3File) {
    const QString unfinished = recording::UnfinishedMp3Path(MP3File);
    m_cEncoder.setWavFile(WavFile);
    m_cEncoder.setMP3File(unfinished);
    UseRecordingSettings(m_cEncoder);
    if (QString failure = m_cEncoder.Encode(); !failure.isEmpty())
        return failure;
    recording::PlaceFinishedMp3(unfinished, MP3File, QStringLiteral("CreateWAVtoMP3"));
    return QString();
}

// The saved WAVE file says how much sound the recording holds; the live MP3 must hold all of it.
QString WAVToMP3::CompleteFile(recording::LiveEncoder &live, const QString &WavFile, const QString &MP3File) {
    const auto showSaveProgress = [this](int percent) {
        if (m_feedback.ShowSaveProgress)
            m_feedback.ShowSaveProgress(percent);
    };
    qint64 frames = 0;
    {
        cWavReader reader;
        // The reader is only asked for the length, so a one-byte buffer is enough. The block ends
        // the reader's life before live.Finish and before the WAVE file is removed.
        reader.setReadBufferSize(1);
        reader.OpenFile(WavFile);
        frames = reader.AudioLength();
    }
    showSaveProgress(90);
    if (QString failure = live.Finish(frames); !failure.isEmpty())
        return failure;
    showSaveProgress(95);
    recording::PlaceFinishedMp3(live.Mp3Path(), MP3File, QStringLiteral("CompleteLiveMP3"));
    showSaveProgress(98);
    showSaveProgress(100);
    return QString();
}
