#pragma once
// Record in the sound-card mode: what the listener hears, captured through the "waveaudio" device into
// a temporary WAVE file (ModRecorder) and made into "Recorded_ddmmyyhhmmss.mp3" when it stops, while it
// records when it can (the live encoder). A recording that cannot become an MP3 file is never thrown
// away: it is kept as a WAVE file. A change of station changes nothing: the card records what plays.
//
// Threads: GUI thread. record() runs the device's wait loop, which dispatches every event: stop()
// comes from a handler inside it.

#include "player/session/recording.h"

#include <memory>

namespace platform::mci {
struct WaveFormat;
}

namespace recording {

class LiveEncoder;

class CardRecording : public session::Recording {
    Q_OBJECT
public:
    // Into `recordingFolder`, at `samplesPerSecond` (the rate's text), encoding with the program's
    // encoder library found in `programFolder`.
    CardRecording(const QString &programFolder, const QString &recordingFolder,
                  const QString &samplesPerSecond, QObject *parent = nullptr);
    ~CardRecording() override;

    // Records until stopped. The session may delete the recording once it finished, so nothing of it
    // is used after the wait loop returns.
    void record();

    // Saves the recording and makes the MP3 file; `finished` follows before it returns. An error of
    // the device or the encoder is shown where it happens; `finished` then says what was kept.
    void stop() override;
    void followStation(const QString &, const QString &) override {}
    QString progress() const override { return m_progress; }
    // The MP3 file, the WAVE file(s) kept instead, or the folder still holding the capture.
    QStringList madeIn() const override { return m_madeIn; }

signals:
    // progress() changed: it is shown at once, also while the conversion holds the event loop.
    void progressChanged();
    // The device ended the recording by itself (the WAVE size limit, a full disk, the sound server
    // gone); `reason` is for the listener, empty when the device's own error says it. Stop follows.
    void stoppedByItself(const QString &reason);

private:
    void showProgress(const QString &text);
    void startLiveEncoding(const QString &capturePath, const platform::mci::WaveFormat &format);
    void convert();
    void keepUnsaved();
    void keepWave(const QString &why);

    QString m_programFolder;
    QString m_samplesPerSecond;
    QString m_progress;
    QStringList m_madeIn;
    QString m_error;
    bool m_stopped = false;
    std::unique_ptr<LiveEncoder> m_liveEncoder;
};

// Capture files nobody holds (a recording cut short by a crash or a failed save), kept as dated WAVE
// files in `folder`; their paths.
QStringList KeepCapturesIn(const QString &folder);

} // namespace recording
