#pragma once
// "Scheduled Recordings…" of the player's menu: the schedule list, one a line as the tool lists them,
// with Remove, and a form for a new one (a station of the list or an address, the time, once on a date,
// every day or on chosen days, the length, whole show or per song) with Add. Each change saves the list
// and its timers (common::SaveSchedules); problems go through the ui layer's message boxes.

#include "common/schedules/schedule-file.h"
#include "common/station-file.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace schedules {

class ScheduleDialog : public QDialog {
    Q_OBJECT
public:
    // `stations`: the listener's list, offered by name; `toolPath`: the tunelark-cli the timers run.
    ScheduleDialog(const common::StationList &stations, const QString &toolPath, QWidget *parent);

    // Fills the list afresh from the file.
    void refresh();
    // Adds the schedule the form describes; false (after saying why) when it cannot be kept.
    bool addFromForm();
    // Removes the selected schedule.
    void removeSelected();

    // The parts of the form, for tests as for the listener.
    QListWidget *list() const { return m_list; }
    QComboBox *station() const { return m_station; }
    QTimeEdit *time() const { return m_time; }
    QComboBox *repeat() const { return m_repeat; }
    QDateEdit *date() const { return m_date; }
    QCheckBox *day(int dayOfWeek) const { return m_days[dayOfWeek - 1]; }
    QSpinBox *minutes() const { return m_minutes; }
    QCheckBox *perSong() const { return m_perSong; }

signals:
    // The list was saved; `managerProblem` as common::SaveSchedules returned it.
    void saved(const QString &managerProblem);

private:
    common::Schedule scheduleFromForm() const;
    // Saves the list with its timers; false (after saying why) when it could not be written.
    bool save(const common::ScheduleList &list);
    void showRepeat();

    common::StationList m_stations;
    QString m_toolPath;
    QListWidget *m_list;
    QComboBox *m_station;
    QTimeEdit *m_time;
    QComboBox *m_repeat;
    QDateEdit *m_date;
    QCheckBox *m_days[7];
    QSpinBox *m_minutes;
    QCheckBox *m_perSong;
    QPushButton *m_add;
    QPushButton *m_remove;
};

} // namespace schedules
