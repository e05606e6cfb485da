#pragma once
// The alarm dialog: the alarms in a list (Remove takes the selected one away), a new alarm's station
// from the listener's list, time, repeat (once, every day, weekdays, chosen days) and fade-in (Add),
// and whether Tunelark starts minimised at login so the alarms can sound.

#include "player/clock/alarm.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimeEdit;

class AlarmDialog : public QDialog {
    Q_OBJECT
public:
    // `names` and `addresses` are the listener's stations, entry for entry.
    AlarmDialog(const QList<radioclock::Alarm> &alarms, const QStringList &names, const QStringList &addresses,
                QWidget *parent = nullptr);

    QList<radioclock::Alarm> alarms() const { return m_alarms; }
    // Writes or removes the autostart entry as chosen (removed with no alarm left); empty, or why not.
    QString applyAutostart() const;

    // The parts a test fills in as the listener does.
    QComboBox *station, *repeat;
    QTimeEdit *time;
    std::array<QCheckBox *, 7> days{};
    QSpinBox *fade;
    QPushButton *add, *remove;
    QCheckBox *startAtLogin;
    QListWidget *list;
    // Why Add made no alarm; empty after one was added.
    QLabel *problem;

private:
    void Add();
    void ShowAlarms();

    QList<radioclock::Alarm> m_alarms;
    QStringList m_addresses;
};
