// The time from starting a player program until its sound reaches the test PulseAudio daemon's null
// sink, for several programs in alternating rounds; prints the median per program as
// "label median_ms=N". Each program is started as `sh -c "exec COMMAND"` and ended once heard.
// Usage: play-to-sound ROUNDS LABEL=COMMAND...   (needs PULSE_SERVER; see media-compare.sh)

#include "tests/platform/sink-recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kHearWithinMs = 30000;

// Milliseconds from start to sound; -1 when none came.
double StartToSound(SinkRecorder &sink, const QString &command) {
    sink.clear();
    if (!sink.waitForSilence(10000))
        return -1;
    QProcess program;
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    sink.clear();
    clock.start();
    program.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + command});
    const double ms = sink.waitForSound(kHearWithinMs) ? clock.nsecsElapsed() / 1e6 : -1;
    program.kill();
    program.waitForFinished();
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? -1 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2 || arguments.at(0).toInt() <= 0) {
        std::fprintf(stderr, "usage: play-to-sound ROUNDS LABEL=COMMAND...\n");
        return 2;
    }
    SinkRecorder sink;
    if (!sink.error().isEmpty()) {
        std::fprintf(stderr, "play-to-sound: %s\n", qPrintable(sink.error()));
        return 1;
    }
    std::vector<std::vector<double>> times(arguments.size() - 1);
    for (int round = 0; round < arguments.at(0).toInt(); ++round)
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const double ms = StartToSound(sink, arguments.at(i).section(u'=', 1));
            if (ms < 0) {
                std::fprintf(stderr, "play-to-sound: no sound from %s\n", qPrintable(arguments.at(i)));
                return 1;
            }
            times[i - 1].push_back(ms);
        }
    for (qsizetype i = 1; i < arguments.size(); ++i)
        std::printf("%s median_ms=%.1f\n", qPrintable(arguments.at(i).section(u'=', 0, 0)), Median(times[i - 1]));
    return 0;
}
