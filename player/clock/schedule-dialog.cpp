/*
 * The dialog rereads the schedule file for every refresh, add and remove, so it works on what is
 * on disk. addFromForm checks the form's schedule with common::ScheduleProblem, gives it the
 * list's next id and saves the list. removeSelected drops the schedule whose id the selected row
 * carries. save writes through common::SaveSchedules, reloads the list, and emits saved only once
 * the write went through.
 */
#include "player/clock/schedule-dialog.h"

#include "common/schedules/schedule-timers.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace schedules {

namespace {

const QString kTitle = QStringLiteral("Scheduled Recordings");

void SayWhy(const QString &text) { ui::MessageBox(text, ui::Icon::Exclamation, ui::Buttons::OkOnly, kTitle); }

// The list on disk; nothing (after saying why) when it cannot be read, so nothing is written over it.
std::optional<common::ScheduleList> LoadOrSay() {
    // Any std::exception from loading is shown and becomes nullopt; callers then leave the file
    // alone.
    try {
        return common::LoadScheduleList(common::ScheduleFilePath());
    } catch (const std::exception &error) {
        ui::ShowError(error);
        return std::nullopt;
    }
}

} // namespace

ScheduleDialog::ScheduleDialog(const common::StationList &stations, const QString &toolPath, QWidget *parent)
    : QDialog(parent), m_stations(stations), m_toolPath(toolPath), m_list(new QListWidget(this)),
      m_station(new QComboBox(this)), m_time(new QTimeEdit(QTime(20, 0), this)),
      m_repeat(new QComboBox(this)), m_date(new QDateEdit(QDate::currentDate().addDays(1), this)),
      m_minutes(new QSpinBox(this)), m_perSong(new QCheckBox(QStringLiteral("One file per song"), this)),
      m_add(new QPushButton(QStringLiteral("Add"), this)),
      m_remove(new QPushButton(QStringLiteral("Remove"), this)) {
    setWindowTitle(kTitle);
    m_station->setEditable(true); // an address may be typed
    // A typed address is not added to the station items.
    m_station->setInsertPolicy(QComboBox::NoInsert);
    for (const common::Station &station : m_stations)
        m_station->addItem(station.name, station.address);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_repeat->addItems({QStringLiteral("Once"), QStringLiteral("Every day"), QStringLiteral("Weekly")});
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    auto *days = new QHBoxLayout;
    for (int day = 1; day <= 7; ++day) {
        // QLocale::c() gives English short day names whatever the locale. Box day - 1 stands for
        // Qt's day number day, with Monday as 1.
        m_days[day - 1] = new QCheckBox(QLocale::c().dayName(day, QLocale::ShortFormat), this);
        days->addWidget(m_days[day - 1]);
    }
    m_minutes->setRange(1, common::kMaxScheduleMinutes);
    m_minutes->setValue(60);
    m_minutes->setSuffix(QStringLiteral(" min"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Station:"), m_station);
    form->addRow(QStringLiteral("At:"), m_time);
    form->addRow(QStringLiteral("Repeat:"), m_repeat);
    form->addRow(QStringLiteral("On:"), m_date);
    form->addRow(QStringLiteral("Days:"), days);
    form->addRow(QStringLiteral("Length:"), m_minutes);
    form->addRow(QString(), m_perSong);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_add, QDialogButtonBox::ActionRole);
    buttons->addButton(m_remove, QDialogButtonBox::ActionRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(640, 480);

    connect(m_repeat, &QComboBox::currentIndexChanged, this, &ScheduleDialog::showRepeat);
    connect(m_add, &QPushButton::clicked, this, &ScheduleDialog::addFromForm);
    connect(m_remove, &QPushButton::clicked, this, &ScheduleDialog::removeSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Every day is the default choice; showRepeat then enables the fields that choice uses.
    m_repeat->setCurrentIndex(1);
    showRepeat();
    refresh();
}

void ScheduleDialog::refresh() {
    m_list->clear();
    const std::optional<common::ScheduleList> list = LoadOrSay();
    // Without a readable list, Add and Remove are disabled, so nothing is saved over a file that
    // failed to load.
    m_add->setEnabled(list.has_value());
    m_remove->setEnabled(list.has_value());
    if (!list)
        return;
    for (const common::Schedule &schedule : list->schedules) {
        auto *item = new QListWidgetItem(common::ScheduleLine(schedule), m_list);
        // Each row carries its schedule's id, and removeSelected matches by that id rather than by
        // the row's position.
        item->setData(Qt::UserRole, schedule.id);
    }
}

common::Schedule ScheduleDialog::scheduleFromForm() const {
    common::Schedule schedule;
    const QString text = m_station->currentText().trimmed();
    // Text equal to a station's name, ignoring case, takes that station's name and address; any
    // other text is used as both the name and the address.
    const int index = m_station->findText(text, Qt::MatchFixedString);
    schedule.station = index >= 0 ? m_station->itemText(index) : text;
    schedule.address = index >= 0 ? m_station->itemData(index).toString() : text;
    schedule.start = QTime(m_time->time().hour(), m_time->time().minute());
    // The index is cast straight to ScheduleRepeat, so the items must stay in the enum's order.
    schedule.repeat = common::ScheduleRepeat(m_repeat->currentIndex());
    // Only the field the repeat uses is filled: the date for Once, Qt day numbers for Weekly.
    // Every day leaves both at their defaults.
    if (schedule.repeat == common::ScheduleRepeat::Once)
        schedule.date = m_date->date();
    if (schedule.repeat == common::ScheduleRepeat::Weekly)
        for (int day = 1; day <= 7; ++day)
            if (m_days[day - 1]->isChecked())
                schedule.days << day;
    schedule.minutes = m_minutes->value();
    schedule.perSong = m_perSong->isChecked();
    return schedule;
}

bool ScheduleDialog::addFromForm() {
    common::Schedule schedule = scheduleFromForm();
    // The schedule is checked against the current time, before the file is read.
    if (const QString problem = common::ScheduleProblem(schedule, QDateTime::currentDateTime());
        !problem.isEmpty()) {
        SayWhy(problem);
        return false;
    }
    std::optional<common::ScheduleList> list = LoadOrSay();
    if (!list)
        return false;
    // The list is full when either the count or the next id reaches its cap. Removing never lowers
    // nextId, so ids only grow.
    if (list->schedules.size() >= common::kMaxSchedules || list->nextId >= common::kMaxScheduleId) {
        SayWhy(
            QStringLiteral("The list holds as many schedules as it can (%1).").arg(list->schedules.size()));
        return false;
    }
    // The schedule takes the current nextId, and the list keeps the one after it.
    schedule.id = list->nextId++;
    list->schedules.append(schedule);
    return save(*list);
}

void ScheduleDialog::removeSelected() {
    const QListWidgetItem *item = m_list->currentItem();
    // The list is reloaded from the file, so the removal applies to what is on disk now.
    std::optional<common::ScheduleList> list = LoadOrSay();
    if (item == nullptr || !list)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    // An id no longer in the file removes nothing, and the list is still saved.
    list->schedules.removeIf([id](const common::Schedule &schedule) { return schedule.id == id; });
    save(*list);
}

bool ScheduleDialog::save(const common::ScheduleList &list) {
    QString managerProblem;
    bool written = false;
    // written is set only once SaveSchedules has returned. managerProblem may be non-empty even
    // then, and saved still fires.
    ui::RunShowingErrors([&] {
        managerProblem = common::SaveSchedules(list, m_toolPath, common::ScheduleFilePath());
        written = true;
    });
    // The list is refreshed whether or not the write went through, so it shows what the file
    // holds.
    refresh();
    if (written)
        emit saved(managerProblem);
    return written;
}

void ScheduleDialog::showRepeat() {
    const auto repeat = common::ScheduleRepeat(m_repeat->currentIndex());
    // The date is enabled only for Once and the day boxes only for Weekly; Every day disables
    // both.
    m_date->setEnabled(repeat == common::ScheduleRepeat::Once);
    for (QCheckBox *day : m_days)
        day->setEnabled(repeat == common::ScheduleRepeat::Weekly);
}

} // namespace schedules
