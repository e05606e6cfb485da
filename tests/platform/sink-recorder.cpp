/*
 * Records a PulseAudio monitor source as mono 16-bit samples at 44.1 kHz on a thread of its own,
 * reducing each 100 ms block to one RMS figure appended to a list under a mutex. The test's thread
 * reads that list: the waits poll it while keeping the Qt event loop running. clear() starts a
 * fresh window, and staysSilent() and levelDb() first wait out sound already in flight. The
 * destructor stops and joins the thread before freeing the stream.
 */
#include "tests/platform/sink-recorder.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QtTest>
#include <algorithm>
#include <numeric>
#include <cmath>

namespace {

constexpr int kRate = 44100;
// 4410 frames make one 100 ms block, which is why MeanLevel() turns milliseconds into indexes by
// dividing by 100.
constexpr int kBlockFrames = kRate / 10; // 100 ms, mono
// What PulseAudio may still hold of sound played before: the player's buffer and our block.
constexpr int kInFlightMs = 400;

} // namespace

SinkRecorder::SinkRecorder(const QString &source) {
    // The argument wins, then TUNELARK_TEST_PULSE_MONITOR, then the null sink's monitor.
    const QByteArray monitor = !source.isEmpty() ? source.toUtf8()
                               : qEnvironmentVariableIsSet("TUNELARK_TEST_PULSE_MONITOR")
                                   ? qgetenv("TUNELARK_TEST_PULSE_MONITOR")
                                   : QByteArray("nullsink.monitor");
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, kRate, 1};
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<uint32_t>(-1);
    // 4410 frames × 2 bytes = 8820 bytes per fragment.
    buffer.fragsize = kBlockFrames * sizeof(int16_t); // small capture latency
    int error = 0;
    // A null server name takes PULSE_SERVER from the environment.
    m_stream = pa_simple_new(nullptr, "tunelark-test", PA_STREAM_RECORD, monitor.constData(), "sink monitor",
                             &sampleFormat, nullptr, &buffer, &error);
    if (m_stream == nullptr) {
        m_error = QString::fromUtf8(pa_strerror(error));
        return;
    }
    // The thread starts only once the stream opened, so a failed constructor leaves nothing to
    // join.
    m_thread = std::thread([this] { record(); });
}

SinkRecorder::~SinkRecorder() {
    // record() checks the flag only between reads, so join() may wait for the read in progress.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_stream != nullptr)
        pa_simple_free(m_stream);
}

bool SinkRecorder::available() { return qEnvironmentVariableIsSet("PULSE_SERVER"); }

void SinkRecorder::record() {
    std::vector<int16_t> block(kBlockFrames);
    while (!m_stop) {
        int error = 0;
        // A failed read ends the thread; the levels then stop growing and the waits time out.
        if (pa_simple_read(m_stream, block.data(), block.size() * sizeof(int16_t), &error) < 0)
            return;
        double sum = 0;
        for (int16_t sample : block)
            sum += double(sample) * sample;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_levels.push_back(std::sqrt(sum / block.size()));
    }
}

void SinkRecorder::clear() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_levels.clear();
}

std::vector<double> SinkRecorder::levels() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_levels;
}

double SinkRecorder::MeanLevel(const std::vector<double> &levels, int fromMs, int toMs) {
    // For example, fromMs 250 gives index 2; negative values count as 0, and values past the end
    // are clamped to the size.
    const auto from = levels.begin() + std::min<size_t>(levels.size(), std::max(0, fromMs) / 100);
    const auto to = levels.begin() + std::min<size_t>(levels.size(), std::max(0, toMs) / 100);
    return from >= to ? -1 : std::accumulate(from, to, 0.0) / double(to - from);
}

bool SinkRecorder::waitForSound(int timeoutMs, double level) { return waitForLevel(timeoutMs, level, true); }

bool SinkRecorder::waitForSilence(int timeoutMs, double level) { return waitForLevel(timeoutMs, level, false); }

bool SinkRecorder::waitForLevel(int timeoutMs, double level, bool loud) {
    const QDeadlineTimer deadline(timeoutMs);
    do {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // Any stretch since the last clear() counts, not only the newest one.
            if (std::any_of(m_levels.begin(), m_levels.end(), [=](double l) { return (l >= level) == loud; }))
                return true;
        }
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return false;
}

double SinkRecorder::levelDb(int durationMs) {
    QTest::qWait(kInFlightMs);
    clear();
    QTest::qWait(durationMs);
    std::vector<double> levels;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        levels = m_levels;
    }
    if (levels.empty())
        return -200;
    // nth_element gives the median; for 5 stretches it is the third smallest.
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    // The 1e-6 floor keeps log10 away from zero; an RMS of 23170 gives about -3 dB.
    return 20 * std::log10(std::max(levels[levels.size() / 2], 1e-6) / 32768);
}

bool SinkRecorder::staysSilent(int durationMs, double level) {
    QTest::qWait(kInFlightMs);
    clear();
    return !waitForSound(durationMs, level);
}
