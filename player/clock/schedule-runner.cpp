#include "player/clock/schedule-runner.h"

#include "common/runtime-error.h"
#include "common/schedules/schedule-timers.h"
#include "platform/schedule/detached-job.h"
#include "platform/schedule/user-manager.h"

namespace schedules {

namespace {

// The timer looks again at least this often: the clock may have been set, or the computer slept.
constexpr qint64 kLongestWaitMs = 10 * 60 * 1000;
// A start found this late (the computer slept through it) is not made up for.
constexpr qint64 kLateLimitMs = 60 * 1000;

common::ScheduleList ListOrNothing() {
    try {
        return common::LoadScheduleList(common::ScheduleFilePath());
    } catch (const common::RuntimeError &) {
        return {}; // a damaged list runs nothing; the dialog and the tool say why
    }
}

} // namespace

ScheduleRunner::ScheduleRunner(QObject *parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScheduleRunner::due);
}

void ScheduleRunner::start(const QString &toolPath) {
    m_toolPath = toolPath;
    if (m_started)
        return;
    m_started = true;
    // Not while the window is built: systemctl is asked on the next turn of the event loop.
    QTimer::singleShot(0, this, &ScheduleRunner::checkManager);
}

void ScheduleRunner::listSaved(const QString &managerProblem) {
    if (managerProblem.isEmpty()) {
        m_running = false;
        m_timer.stop();
        return;
    }
    runOnOwn(managerProblem);
}

void ScheduleRunner::checkManager() {
    // Without schedules there is nothing to say; the dialog's first save asks again.
    if (ListOrNothing().schedules.isEmpty() || platform::schedule::UserManagerAnswers())
        return;
    runOnOwn(QStringLiteral("no user manager answers"));
}

void ScheduleRunner::runOnOwn(const QString &why) {
    if (!m_told) {
        m_told = true;
        emit noUserManager(common::NoUserManagerText(why));
    }
    m_running = true;
    m_next = QDateTime();
    arm();
}

void ScheduleRunner::arm() {
    // After a start, look from the second after it, so that it does not start twice.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime from = m_next.isValid() ? std::max(now, m_next.addSecs(1)) : now;
    m_next = QDateTime();
    for (const common::Schedule &schedule : ListOrNothing().schedules) {
        const std::optional<QDateTime> start = common::NextStart(schedule, from);
        if (start && (!m_next.isValid() || *start < m_next))
            m_next = *start;
    }
    const qint64 wait =
        m_next.isValid() ? std::clamp<qint64>(now.msecsTo(m_next), 0, kLongestWaitMs) : kLongestWaitMs;
    m_timer.start(std::chrono::milliseconds(wait));
}

void ScheduleRunner::due() {
    if (!m_running)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (m_next.isValid() && now >= m_next) {
        if (m_next.msecsTo(now) <= kLateLimitMs) {
            for (const common::Schedule &schedule : ListOrNothing().schedules) {
                if (common::NextStart(schedule, m_next) != m_next)
                    continue;
                emit recordingStarted(schedule.id,
                                      platform::schedule::StartDetachedJob(
                                          {m_toolPath, QStringLiteral("schedule"), QStringLiteral("run"),
                                           QString::number(schedule.id)}));
            }
        }
    } else {
        m_next = QDateTime(); // woken early to look again: from now
    }
    arm();
}

} // namespace schedules
