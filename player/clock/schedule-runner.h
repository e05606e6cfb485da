#pragma once
// The player carrying out the scheduled recordings itself while it runs, for as long as no systemd user
// manager takes their timers (none answers: a container, a session without systemd). At each start
// time it starts "tunelark-cli schedule run ID" on its own, as the timer's service would, every schedule
// due at that minute (two at once both run). A start missed while the player was not running, or while
// the computer slept, is not made up for.
//
// Threads: the GUI thread; the timer comes through its event loop.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

namespace schedules {

class ScheduleRunner : public QObject {
    Q_OBJECT
public:
    explicit ScheduleRunner(QObject *parent = nullptr);

    // Begins (once; later calls only change `toolPath`): asks whether a user manager answers, when the
    // list holds schedules, and carries them out when none does. `toolPath`: tunelark-cli's absolute path.
    void start(const QString &toolPath);
    // The list was saved; `managerProblem` as common::SaveSchedules returned it (empty: the user
    // manager took the timers).
    void listSaved(const QString &managerProblem);

    const QString &toolPath() const { return m_toolPath; }
    // True while the player carries out the schedules itself.
    bool running() const { return m_running; }

signals:
    // Once a run, the first time the player finds no user manager for the schedules' timers.
    void noUserManager(const QString &text);
    // A schedule's recording was started (`pid`), or could not be (-1).
    void recordingStarted(int id, qint64 pid);

private:
    void checkManager();
    void runOnOwn(const QString &why);
    void arm();
    void due();

    QString m_toolPath;
    bool m_started = false;
    bool m_running = false;
    bool m_told = false;
    QDateTime m_next; // the start the timer waits for; invalid when none
    QTimer m_timer;
};

} // namespace schedules
