/*
 * Runs one saved schedule right away. RunSchedule reads the id, loads the schedule list and finds
 * the entry, works out how long to record, then hands the work to a show recorder or a per-song
 * recorder. Both recorders are driven by Await, which runs a local event loop until the recording
 * emits finished and then returns its error text. A non-empty error becomes a BadInput failure;
 * otherwise the command exits with kExitOk. The paths of the files written go to standard output.
 */
#include "cli/schedule-run.h"

#include "common/runtime-error.h"
#include "common/schedules/schedule-file.h"
#include "platform/process/stop-requests.h"
#include "player/recording/recording-folder.h"
#include "player/recording/show-recording.h"
#include "player/recording/song-recording.h"

#include <QEventLoop>
#include <QTimer>

namespace cli {

namespace {

// With no --minutes value, the schedule's own length is used. It is widened to qint64 before the
// multiply, so a large minute count cannot overflow int: 90 minutes gives 5,400,000 ms.
qint64 DurationMsFrom(const common::Schedule &schedule, const ParsedCommand &command) {
    if (command.value.isEmpty())
        return qint64(schedule.minutes) * 60000;
    bool isNumber = false;
    const double minutes = command.value.toDouble(&isNumber);
    // Written as !(minutes > 0) so that NaN is refused too, since every comparison with NaN is
    // false; infinity fails the upper bound.
    if (!isNumber || !(minutes > 0) || minutes > common::kMaxScheduleMinutes)
        throw CliError{kExitUsage,
                       QStringLiteral("--minutes takes a number above 0 and up to %1 (a day), not '%2'.")
                           .arg(common::kMaxScheduleMinutes)
                           .arg(command.value)};
    // Fractional minutes are allowed and rounded to the nearest millisecond: 1.5 gives 90000.
    return qRound64(minutes * 60000);
}

// Runs the loop until `recording` says it finished; its error, empty when it recorded to the end.
template <typename Recording> QString Await(Recording &recording, qint64 durationMs) {
    QEventLoop loop;
    QString error;
    // The loop is the context object, so this connection ends with the loop when Await returns.
    QObject::connect(&recording, &Recording::finished, &loop, [&loop, &error](const QString &why) {
        error = why;
        loop.quit();
    });
    // Ctrl+C, a kill or the timer's service stopped ends the recording early as the time would.
    platform::process::StopRequests stopRequests;
    // stopRequests is local, so stop requests are only heard while loop.exec() runs.
    QObject::connect(&stopRequests, &platform::process::StopRequests::stopRequested, &recording,
                     &Recording::stop);
    // A negative duration sets no timer, so only finished or a stop request ends the loop.
    // RecordShow passes -1 because ShowRecording was already given the duration in its
    // constructor.
    if (durationMs >= 0)
        QTimer::singleShot(std::chrono::milliseconds(durationMs), &recording, &Recording::stop);
    loop.exec();
    return error;
}

QString RecordShow(const common::Schedule &schedule, qint64 durationMs) {
    recording::ShowRecording show(QUrl(schedule.address), recording::MusicRecordingFolder(), schedule.station,
                                  durationMs);
    QObject::connect(&show, &recording::ShowRecording::notice, [](const QString &text) {
        WriteErr(QStringLiteral("%1: %2\n").arg(kToolName, OnOneLine(text)));
    });
    const QString error = Await(show, -1);
    // The file path is printed whenever the show wrote one, even when an error follows, so a
    // partial recording is still reported before RunSchedule throws.
    if (!show.file().isEmpty())
        WriteOut(show.file() + u'\n');
    return error;
}

QString RecordSongs(const common::Schedule &schedule, qint64 durationMs) {
    recording::SongRecording songs(QUrl(schedule.address), recording::MusicRecordingFolder(),
                                   schedule.station);
    QObject::connect(&songs, &recording::SongRecording::fileFinished,
                     [](const QString &path) { WriteOut(path + u'\n'); });
    return Await(songs, durationMs);
}

} // namespace

int ScheduleIdFrom(const QString &text) {
    bool isNumber = false;
    const int id = text.toInt(&isNumber);
    if (!isNumber || id < 1)
        throw CliError{kExitUsage,
                       QStringLiteral("A schedule's id is a whole number from 1 on, not '%1'.").arg(text)};
    return id;
}

int RunSchedule(const ParsedCommand &command) {
    // The id is parsed before the schedule file is read, so a malformed id fails as a usage error
    // without touching the file.
    const int id = ScheduleIdFrom(command.positional.first());
    const std::optional<common::Schedule> schedule =
        common::FindSchedule(OrFail([] { return common::LoadScheduleList(common::ScheduleFilePath()); }), id);
    if (!schedule)
        throw BadInput(QStringLiteral("There is no schedule %1.").arg(id));
    const qint64 durationMs = DurationMsFrom(*schedule, command);
    // perSong selects the recorder that writes one file per song and prints each path as it
    // finishes.
    const QString error =
        schedule->perSong ? RecordSongs(*schedule, durationMs) : RecordShow(*schedule, durationMs);
    if (!error.isEmpty())
        throw BadInput(error);
    return kExitOk;
}

} // namespace cli
