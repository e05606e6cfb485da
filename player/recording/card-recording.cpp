#include "player/recording/card-recording.h"

#include "platform/files/file-placing.h"
#include "platform/mci/capture-file.h"
#include "platform/ui/error-box.h"
#include "player/recording/ModRecorder.h"
#include "player/recording/WAVToMP3.h"
#include "player/recording/conversion-feedback.h"
#include "player/recording/encoder-library.h"
#include "player/recording/live-encoder.h"
#include "player/recording/recording-folder.h"
#include "player/recording/unfinished-mp3.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace recording {

namespace {

void ClearDeviceHooks() {
    ModRecorder::ShowStatus = nullptr;
    ModRecorder::StoppedByItself = nullptr;
    ModRecorder::CaptureStarted = nullptr;
}

// `base` + ".wav", or + "_2.wav", "_3.wav", … when a name is taken.
QString FreeWaveName(const QString &base, int attempt) {
    return attempt == 1 ? base + QStringLiteral(".wav") : base + QStringLiteral("_%1.wav").arg(attempt);
}

} // namespace

CardRecording::CardRecording(const QString &programFolder, const QString &recordingFolder,
                             const QString &samplesPerSecond, QObject *parent)
    : Recording(parent), m_programFolder(programFolder), m_samplesPerSecond(samplesPerSecond) {
    ModRecorder::RecordFileName =
        QStringLiteral("Recorded_") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyHHmmss"));
    ModRecorder::RecordingFolder = recordingFolder;
}

CardRecording::~CardRecording() {
    if (!m_stopped)
        ClearDeviceHooks();
}

void CardRecording::record() {
    ModRecorder::ShowStatus = [this](const QString &text) { showProgress(text); };
    ModRecorder::StoppedByItself = [this](const QString &reason) { emit stoppedByItself(reason); };
    ModRecorder::CaptureStarted = [this](const QString &capturePath, const platform::mci::WaveFormat &format) {
        startLiveEncoding(capturePath, format);
    };
    ModRecorder::StartRecording(QStringLiteral("2"), QStringLiteral("16"), m_samplesPerSecond);
}

void CardRecording::showProgress(const QString &text) {
    m_progress = text;
    emit progressChanged();
}

// Only a 16-bit stereo capture is what the encoder takes; any other is converted after Stop, which
// reports why it cannot be.
void CardRecording::startLiveEncoding(const QString &capturePath, const platform::mci::WaveFormat &format) {
    m_liveEncoder.reset();
    if (format.channels != 2 || format.bitsPerSample != 16)
        return;
    const QString mp3 = ModRecorder::RecordingFolder + u'/' + ModRecorder::RecordFileName +
                        QStringLiteral(".mp3") + kLiveMp3Suffix;
    m_liveEncoder = std::make_unique<LiveEncoder>(EncoderLibraryPath(m_programFolder), capturePath,
                                                  platform::mci::kWaveHeaderSize, format.samplesPerSec, mp3);
}

void CardRecording::stop() {
    if (std::exchange(m_stopped, true))
        return;
    ModRecorder::IsRecording = false;
    ClearDeviceHooks();
    try {
        showProgress(QStringLiteral("Saving MP3 File Please wait...."));
        showProgress(SaveProgressText(10));
        const ModRecorder::StopOutcome outcome = ModRecorder::StopRecording();
        showProgress(SaveProgressText(20));
        switch (outcome) {
        case ModRecorder::StopOutcome::Saved:
            convert();
            break;
        case ModRecorder::StopOutcome::NotSaved:
            m_liveEncoder.reset();
            keepUnsaved();
            break;
        case ModRecorder::StopOutcome::NothingRecorded:
            m_liveEncoder.reset();
            break;
        }
    } catch (const std::exception &error) {
        m_liveEncoder.reset();
        m_madeIn.clear();
        ui::ShowError(error);
        m_error = QString::fromUtf8(error.what());
    }
    emit finished(m_error);
}

void CardRecording::convert() {
    const QString wave = ModRecorder::TemporaryWavePath();
    const QString mp3 = ModRecorder::RecordingFolder + u'/' + ModRecorder::RecordFileName + QStringLiteral(".mp3");
    // The encoder's messages wait until it is known whether it could start at all: a library that
    // cannot be loaded is told once, together with where the recording is kept.
    QStringList messages;
    const QString result = [&] {
        WAVToMP3 converter(EncoderLibraryPath(m_programFolder),
                           {[this](int percent) { showProgress(SaveProgressText(percent)); },
                            [&messages](const QString &text) { messages << text; }});
        if (m_liveEncoder) {
            const std::unique_ptr<LiveEncoder> live = std::move(m_liveEncoder);
            const QString failure = converter.CompleteLiveMP3(*live, wave, mp3, true);
            if (failure.isEmpty())
                return failure;
            // The recording is all in the WAVE file still: it is converted as it would have been.
            qWarning("recording: the MP3 made while recording is not used: %s", qPrintable(failure));
        }
        return converter.CreateWAVtoMP3(wave, mp3, true);
    }();
    if (result == cLameEncoder::kLibraryNotStarted && !messages.isEmpty()) {
        keepWave(QStringLiteral("The MP3 encoder could not be loaded: ") + messages.first() +
                 QStringLiteral("\r\nThe recording is kept as a WAVE file:\r\n"));
        return;
    }
    for (const QString &message : std::as_const(messages))
        ui::ShowError(message);
    if (!result.isEmpty()) {
        keepWave(QStringLiteral("The recording could not be converted to MP3.\r\nIt is kept as a WAVE file:\r\n"));
        return;
    }
    m_madeIn = {mp3};
}

// The temporary WAVE file takes the recording's name; a file of that name, or a link planted there,
// is left alone and the next free name is taken.
void CardRecording::keepWave(const QString &why) {
    const QString wave = ModRecorder::TemporaryWavePath();
    const QString base = ModRecorder::RecordingFolder + u'/' + ModRecorder::RecordFileName;
    QString kept = wave;
    for (int attempt = 1; attempt < 100; ++attempt) {
        const QString name = FreeWaveName(base, attempt);
        const platform::files::Placed placed = platform::files::RenameWithoutReplacing(wave, name);
        if (placed == platform::files::Placed::NameTaken)
            continue;
        if (placed == platform::files::Placed::Done)
            kept = name;
        break;
    }
    m_error = why;
    m_madeIn = {kept};
}

// The save failed (the folder is gone, the disk is full): the device left the recording in its capture
// folder. It goes to the music folder as a WAVE file, or, when nothing can be written there either,
// stays where it is for the next start to keep.
void CardRecording::keepUnsaved() {
    const QStringList kept = KeepCapturesIn(MusicRecordingFolder());
    if (!kept.isEmpty()) {
        m_error = QStringLiteral("The recording could not be saved in ") +
                  QDir::toNativeSeparators(ModRecorder::RecordingFolder) +
                  QStringLiteral(".\r\nIt is kept as a WAVE file:\r\n");
        m_madeIn = kept;
        return;
    }
    m_error = QStringLiteral("The recording could not be saved anywhere. It stays in the folder below and "
                             "is kept as a WAVE file the next time Tunelark starts:\r\n");
    m_madeIn = {platform::mci::CaptureFolder()};
}

QStringList KeepCapturesIn(const QString &folder) {
    return platform::mci::KeepInterruptedCaptures([&](const QDateTime &started) {
        const QString base =
            folder + QStringLiteral("/Recorded_") + started.toString(QStringLiteral("ddMMyyHHmmss"));
        int attempt = 1;
        // A dangling link planted at a name takes that name too.
        while (QFileInfo(FreeWaveName(base, attempt)).exists() || QFileInfo(FreeWaveName(base, attempt)).isSymLink())
            ++attempt;
        return FreeWaveName(base, attempt);
    });
}

} // namespace recording
