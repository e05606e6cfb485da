/*
 * Edits a working copy of the alarm list it is given; callers read the result back through
 * alarms() after the dialog closes. The station combo box and m_addresses are parallel lists, so
 * Add takes the address at the combo's index. Add reads the form into an Alarm, requiring at least
 * one day when the repeat is "Chosen days". Remove drops the selected row, and both rebuild the
 * list through ShowAlarms. applyAutostart is separate from accept and writes or removes the login
 * entry.
 */
#include "player/window/alarm-dialog.h"

#include "player/clock/autostart-entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

using radioclock::Alarm;

AlarmDialog::AlarmDialog(const QList<Alarm> &alarms, const QStringList &names, const QStringList &addresses,
                         QWidget *parent)
    : QDialog(parent), m_alarms(alarms), m_addresses(addresses) {
    setWindowTitle(QStringLiteral("Alarms"));
    list = new QListWidget;
    remove = new QPushButton(QStringLiteral("Remove"));
    station = new QComboBox;
    station->addItems(names);
    // New alarms default to 07:00.
    time = new QTimeEdit(QTime(7, 0));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    repeat = new QComboBox;
    // Add casts the combo's index straight to Alarm::Repeat, so these items must stay in the
    // enum's order; the lambda below enables the day boxes only at the Days index.
    repeat->addItems({QStringLiteral("Once"), QStringLiteral("Every day"), QStringLiteral("Weekdays"),
                      QStringLiteral("Chosen days")});
    auto *dayRow = new QHBoxLayout;
    const char *dayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int day = 0; day < 7; ++day) {
        days[day] = new QCheckBox(QString::fromLatin1(dayNames[day]));
        // The combo starts on its first item, "Once", so the day boxes start disabled.
        days[day]->setEnabled(false);
        dayRow->addWidget(days[day]);
    }
    connect(repeat, &QComboBox::currentIndexChanged, this, [this](int index) {
        for (QCheckBox *day : days)
            day->setEnabled(index == int(Alarm::Repeat::Days));
    });
    fade = new QSpinBox;
    // The lowest fade is 1 s; zero cannot be entered.
    fade->setRange(1, Alarm::kMaxFadeSeconds);
    fade->setValue(Alarm::kDefaultFadeSeconds);
    fade->setSuffix(QStringLiteral(" s"));
    add = new QPushButton(QStringLiteral("Add"));
    // With no stations there is nothing to add; Add checks the index as well.
    add->setEnabled(!names.isEmpty());
    problem = new QLabel;
    startAtLogin = new QCheckBox(QStringLiteral("Start Tunelark minimised at login, so the alarms can sound"));
    startAtLogin->setChecked(radioclock::AutostartOn());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Station:"), station);
    form->addRow(QStringLiteral("Time:"), time);
    form->addRow(QStringLiteral("Repeat:"), repeat);
    form->addRow(QString(), dayRow);
    form->addRow(QStringLiteral("Fade in over:"), fade);
    form->addRow(QString(), add);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(remove);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(startAtLogin);
    layout->addWidget(buttons);

    connect(add, &QPushButton::clicked, this, [this] { Add(); });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = list->currentRow();
        // currentRow is -1 when nothing is selected, and Remove then only refreshes. List rows
        // match m_alarms positions because ShowAlarms adds one item per alarm, in order.
        if (row >= 0 && row < m_alarms.size())
            m_alarms.removeAt(row);
        ShowAlarms();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowAlarms();
}

void AlarmDialog::Add() {
    const int index = station->currentIndex();
    // Guards against an empty combo (index -1) and against more names than addresses.
    if (index < 0 || index >= m_addresses.size())
        return;
    Alarm alarm;
    alarm.time = time->time();
    alarm.repeat = Alarm::Repeat(repeat->currentIndex());
    for (int day = 0; day < 7; ++day)
        if (days[day]->isChecked())
            alarm.days |= 1 << day;
    // The problem text stays until a later successful Add clears it.
    if (alarm.repeat == Alarm::Repeat::Days && alarm.days == 0) {
        problem->setText(QStringLiteral("Choose the days the alarm is to sound on."));
        return;
    }
    alarm.fadeSeconds = fade->value();
    alarm.station = station->currentText();
    alarm.address = m_addresses[index];
    problem->clear();
    m_alarms << alarm;
    ShowAlarms();
}

void AlarmDialog::ShowAlarms() {
    list->clear();
    for (const Alarm &alarm : std::as_const(m_alarms))
        list->addItem(alarm.describe());
    remove->setEnabled(!m_alarms.isEmpty());
}

QString AlarmDialog::applyAutostart() const {
    // A checked box with no alarms left removes the entry, the same as an unchecked box.
    if (startAtLogin->isChecked() && !m_alarms.isEmpty())
        return radioclock::WriteAutostart(QCoreApplication::applicationFilePath());
    return radioclock::RemoveAutostart();
}
