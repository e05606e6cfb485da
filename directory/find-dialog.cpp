/*
 * Runs the modal station search: the three fields build a DirectoryQuery, CmdSearch_Click starts a
 * DirectorySearch whose finished signal lands in ShowResult, and ShowResult fills LstFound row for
 * row from m_found. Selected maps the selected rows back to m_found by row index, so the list and
 * m_found must stay in the same order. Add and Play turn that selection into stations, remember
 * their logo addresses, then hand them to the callbacks given at construction. Only one search is
 * live at a time, and LblStatus follows it from searching to results to additions.
 */
#include "directory/find-dialog.h"

#include "directory/station-logos.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "platform/ui/readable-colours.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <utility>

namespace {

// Column numbers double as LstFound's column indexes, so their order must match the header labels
// set in the constructor.
enum Column { Name, Country, Codec, Bitrate, Tags };

// As many results as a list can usefully show at once.
constexpr int kResultLimit = 200;

} // namespace

namespace directory {

// Builds the widgets as children of the dialog, so Qt deletes them with it; `add` is required,
// while an empty `play` only hides the Play button.
FindDialog::FindDialog(QWidget *parent, AddStations add, PlayStation play)
    : QDialog(parent), m_add(std::move(add)), m_play(std::move(play)) {
    setWindowTitle(QStringLiteral("Find Stations"));
    setModal(true);
    TxtName = new QLineEdit(this);
    TxtTag = new QLineEdit(this);
    TxtCountry = new QLineEdit(this);
    TxtName->setPlaceholderText(QStringLiteral("Station name"));
    TxtTag->setPlaceholderText(QStringLiteral("Genre or tag, e.g. jazz"));
    TxtCountry->setPlaceholderText(QStringLiteral("Country code, e.g. IN"));
    // Two letters fit a country code; the search upper-cases it, so "in" becomes "IN".
    TxtCountry->setMaxLength(2);
    CmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    CmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    CmdPlay = new QPushButton(QStringLiteral("&Play"), this);
    CmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Add and Play stay off until the list has a selection, which the itemSelectionChanged handler
    // below tracks.
    CmdAdd->setEnabled(false);
    CmdPlay->setEnabled(false);
    CmdPlay->setVisible(bool(m_play));
    // Enter searches from any field; the buttons never take Enter for themselves.
    for (QPushButton *button : {CmdSearch, CmdAdd, CmdPlay, CmdClose})
        button->setAutoDefault(false);
    LstFound = new QTreeWidget(this);
    LstFound->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Country"), QStringLiteral("Codec"),
                               QStringLiteral("Bitrate"), QStringLiteral("Tags")});
    LstFound->setRootIsDecorated(false);
    LstFound->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Name takes the spare width; with last-section stretch off, Tags keeps its own width instead
    // of swallowing the rest.
    LstFound->header()->setSectionResizeMode(Name, QHeaderView::Stretch);
    LstFound->header()->setStretchLastSection(false);
    LblStatus = new QLabel(this);
    for (QLineEdit *field : {TxtName, TxtTag, TxtCountry})
        ui::KeepPlaceholderReadable(field);

    auto *fields = new QHBoxLayout;
    for (QWidget *field : {static_cast<QWidget *>(TxtName), static_cast<QWidget *>(TxtTag),
                           static_cast<QWidget *>(TxtCountry), static_cast<QWidget *>(CmdSearch)})
        fields->addWidget(field);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LblStatus, 1);
    buttons->addWidget(CmdPlay);
    buttons->addWidget(CmdAdd);
    buttons->addWidget(CmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(LstFound);
    layout->addLayout(buttons);
    resize(640, 420);

    // Enter in any field runs the search, which the autoDefault(false) buttons would otherwise
    // take.
    for (QLineEdit *field : {TxtName, TxtTag, TxtCountry})
        connect(field, &QLineEdit::returnPressed, this, [this] { CmdSearch_Click(); });
    connect(CmdSearch, &QPushButton::clicked, this, [this] { CmdSearch_Click(); });
    connect(CmdAdd, &QPushButton::clicked, this, [this] { CmdAdd_Click(); });
    connect(CmdPlay, &QPushButton::clicked, this, [this] { CmdPlay_Click(); });
    // Close rejects the dialog, so a caller using exec() sees it as cancelled.
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Clearing the list in a new search also empties the selection, so this turns Add and Play off
    // again.
    connect(LstFound, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool chosen = !LstFound->selectedItems().isEmpty();
        CmdAdd->setEnabled(chosen);
        CmdPlay->setEnabled(chosen);
    });
}

// Repaints the status text in a colour ui::Readable picks against the window background each time
// the palette changes; the base class runs first so palette() already holds the new colours.
void FindDialog::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    QPalette status = LblStatus->palette();
    status.setColor(QPalette::WindowText,
                    ui::Readable(palette().color(QPalette::WindowText), palette().color(QPalette::Window)));
    LblStatus->setPalette(status);
}

// Trims all three fields, so a field of spaces searches as empty.
void FindDialog::CmdSearch_Click() {
    DirectoryQuery query;
    query.name = TxtName->text().trimmed();
    query.tag = TxtTag->text().trimmed();
    query.countryCode = TxtCountry->text().trimmed().toUpper();
    query.limit = kResultLimit;
    // The search under way is deleted here, and with it its connection, so its answer can never
    // reach ShowResult after this newer one starts.
    delete std::exchange(m_search, new DirectorySearch(query, this));
    // The list and m_found are emptied together, keeping the row-to-station mapping Selected
    // relies on.
    LstFound->clear();
    m_found.clear();
    LblStatus->setText(QStringLiteral("Searching…"));
    // Connected after construction, so the answer is expected to come through the event loop, not
    // from inside the DirectorySearch constructor.
    connect(m_search, &DirectorySearch::finished, this,
            [this](const directory::SearchResult &result) { ShowResult(result); });
}

// Runs from the search's own finished signal, so the search is released with deleteLater rather
// than deleted while it is still emitting.
void FindDialog::ShowResult(const directory::SearchResult &result) {
    std::exchange(m_search, nullptr)->deleteLater();
    // On an error the list stays empty (CmdSearch_Click already cleared it) and the status line is
    // blanked before the message box shows.
    if (!result.error.isEmpty()) {
        LblStatus->clear();
        ui::MessageBox(result.error, ui::Icon::Exclamation, ui::Buttons::OkOnly,
                       QStringLiteral("Find Stations"));
        return;
    }
    // Rows are appended in m_found's order and the list does not sort, so row n shows m_found[n].
    m_found = result.stations;
    for (const directory::DirectoryStation &station : std::as_const(m_found)) {
        auto *item = new QTreeWidgetItem(LstFound);
        item->setText(Name, station.name);
        item->setText(Country, station.countryCode);
        item->setText(Codec, station.codec);
        // A bitrate of 0 or less leaves the cell blank; 128 shows as "128 kbit/s".
        item->setText(Bitrate,
                      station.bitrate > 0 ? QStringLiteral("%1 kbit/s").arg(station.bitrate) : QString());
        item->setText(Tags, station.tags.join(QStringLiteral(", ")));
        item->setToolTip(Name, station.address);
    }
    LblStatus->setText(m_found.isEmpty() ? QStringLiteral("No station found.")
                                         : QStringLiteral("%1 station(s) found.").arg(m_found.size()));
}

// Walks the top-level rows in order and takes m_found's entry at each selected row; value() yields
// a default station for a row past m_found's end.
QList<DirectoryStation> FindDialog::Selected() const {
    QList<DirectoryStation> selected;
    for (int row = 0; row < LstFound->topLevelItemCount(); ++row)
        if (LstFound->topLevelItem(row)->isSelected())
            selected.append(m_found.value(row));
    return selected;
}

// ToStations may drop entries; with nothing left, neither the logo list nor `m_add` is touched.
void FindDialog::CmdAdd_Click() {
    const QList<DirectoryStation> selected = Selected();
    const common::StationList chosen = ToStations(selected);
    if (chosen.isEmpty())
        return;
    // The logo addresses are kept before the stations are added, and RememberLogos' false result
    // is not acted on here.
    RememberLogos(selected);
    // The count `m_add` returns is the number of new stations, so one already in the list adds 0
    // to the status line.
    ui::RunShowingErrors([&] {
        const int added = m_add(chosen);
        LblStatus->setText(QStringLiteral("%1 new station(s) added.").arg(added));
    });
}

// Plays only the first converted station, however many rows are selected, and never adds it to the
// list.
void FindDialog::CmdPlay_Click() {
    const QList<DirectoryStation> selected = Selected();
    const common::StationList chosen = ToStations(selected);
    if (chosen.isEmpty() || !m_play)
        return;
    RememberLogos(selected);
    ui::RunShowingErrors([&] { m_play(chosen.first()); });
}

} // namespace directory
