/*
 * Prepares the media tests and measures their results. ffmpeg writes the media files, which the
 * test HTTP server then serves. The service scripts' environment variables show whether PulseAudio
 * and Icecast can be used. A control is judged by whether the sink hears it, or by how many
 * failures it reports through its StatusChange signal.
 */
#include "tests/platform/media/media-fixtures.h"

#include "tests/platform/sink-recorder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

bool MakeMedia(const QStringList &inputs, const QString &file) {
    QProcess ffmpeg;
    // -nostdin keeps ffmpeg from reading the test's stdin, -y overwrites an existing output, and
    // the output file is placed last on the command line.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-nostdin", "-hide_banner", "-loglevel", "error", "-y"} + inputs +
                     QStringList{file});
    // A process that fails to start or runs past 60 seconds makes waitForFinished return false,
    // and a nonzero exit also counts as failure.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning("ffmpeg failed: %s", ffmpeg.readAllStandardError().constData());
        return false;
    }
    return true;
}

void ServeFolder(HttpTestServer &server, const QString &prefix, const QString &folder) {
    const QDir dir(folder);
    // Only regular files are served, and each one's contents are read once here, so later changes
    // on disk are not seen; files that cannot be opened are skipped.
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            server.route(prefix + QLatin1Char('/') + name, HttpTestServer::Route(200, file.readAll()));
    }
}

QString MissingServices(bool icecast) {
    // PulseAudio is checked first, so when both services are missing only PulseAudio is named.
    if (!qEnvironmentVariableIsSet("PULSE_SERVER"))
        return QStringLiteral(
            "needs the test PulseAudio daemon (start_pulseaudio in scripts/services/pulseaudio.sh)");
    if (icecast && !qEnvironmentVariableIsSet("TUNELARK_TEST_ICECAST_URL"))
        return QStringLiteral("needs the test Icecast stream (start_icecast in scripts/services/icecast.sh)");
    return {};
}

bool PlayAndHear(platform::media::MediaPlayerControl &control, SinkRecorder &sink, const QString &url) {
    // Clearing the sink first ensures that sound from an earlier play does not count for this
    // address.
    sink.clear();
    control.setURL(url);
    return QTest::qWaitFor([&control] { return control.playState() == platform::media::MediaPlayerControl::Playing; },
                           15000) &&
           sink.waitForSound(5000) && control.Error().errorCount() == 0;
}

QString IcecastUrl() { return qEnvironmentVariable("TUNELARK_TEST_ICECAST_URL"); }

FailureCounter::FailureCounter(platform::media::MediaPlayerControl &control) {
    connect(&control, &platform::media::MediaPlayerControl::StatusChange, this, [this, &control] {
        if (control.playState() == platform::media::MediaPlayerControl::Playing)
            sawPlaying = true;
        if (control.playState() == platform::media::MediaPlayerControl::Ready &&
            control.Error().errorCount() > 0) {
            ++failures;
            // Clearing the queue lets the next failure show up again as errorCount() > 0, so each
            // failure is counted once.
            control.Error().clearErrorQueue(); // as the player does after each message
        }
    });
}
