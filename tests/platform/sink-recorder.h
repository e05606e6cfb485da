#pragma once
// Records what reaches the test PulseAudio daemon's null sink (its monitor source) so a test can
// tell whether sound came out; the player's own state cannot tell, since libVLC falls back to
// another output silently. Needs PULSE_SERVER (scripts/services/pulseaudio.sh).
//
// Threads: a thread of its own reads from PulseAudio and keeps one loudness figure per 100 ms; the
// test's thread reads them.

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

struct pa_simple;

// Fails the calling test function when the test sound server is not running: under the test command
// it always runs, so its absence is a fault of the run, never a reason to pass.
#define TUNELARK_REQUIRE_SOUND_SERVER()                                                                      \
    QVERIFY2(SinkRecorder::available(),                                                                      \
             "needs the test PulseAudio daemon (start_pulseaudio in scripts/services/pulseaudio.sh)")

class SinkRecorder {
public:
    // Starts recording at once what reaches the test daemon's null sink, or the source `monitor` (a
    // sink's monitor, "name.monitor") when given; error() says why it could not.
    explicit SinkRecorder(const QString &monitor = QString());
    ~SinkRecorder();

    QString error() const { return m_error; }
    // Forgets what was recorded so far.
    void clear();
    // Waits up to `timeoutMs` (the event loop keeps running) for a 100 ms stretch, recorded after
    // the last clear(), whose RMS level reaches `level` (of 32767).
    bool waitForSound(int timeoutMs, double level = 500);
    // Waits the same way for a 100 ms stretch whose level stays below `level`: the sound stopped.
    bool waitForSilence(int timeoutMs, double level = 500);
    // Whether nothing reaching `level` is heard for `durationMs`; sound already on its way through
    // PulseAudio when this is called (played just before) is left out.
    bool staysSilent(int durationMs, double level = 500);

    // The RMS level (of 32767) of each 100 ms recorded since the last clear(), in order.
    std::vector<double> levels();
    // The mean of `levels` from `fromMs` to `toMs` after their start; -1 where they hold none of it.
    static double MeanLevel(const std::vector<double> &levels, int fromMs, int toMs);
    // The level of what is heard over the next `durationMs` (sound on its way when this is called is
    // left out), in dB of full scale (0 for a full-scale square wave, about -3 for a full-scale sine):
    // the median of its 100 ms stretches, so a stray click does not count.
    double levelDb(int durationMs);

    // Whether the test daemon is configured (PULSE_SERVER set).
    static bool available();

private:
    void record();
    // Waits up to `timeoutMs` for a 100 ms stretch whose level is at least `level` (`loud`) or below it.
    bool waitForLevel(int timeoutMs, double level, bool loud);

    pa_simple *m_stream = nullptr;
    QString m_error;
    std::mutex m_mutex;
    std::vector<double> m_levels; // RMS per 100 ms since the last clear(), guarded by m_mutex
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
