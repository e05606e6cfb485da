/*
 * Builds the station editor's window and runs its commands. The list widget LstStations holds the
 * names and LstURLS holds the addresses at the same indexes; every command that changes one
 * changes the other in step, then SaveStations writes both. Form_Load must run after construction:
 * it applies the skin colours and fills both lists. Each command runs inside ui::RunShowingErrors,
 * with the selection check and any question before the first change.
 */
#include "stations/frmStations.h"

#include "common/user-data.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "platform/ui/readable-colours.h"
#include "stations/FrmNew.h"

#include <QDir>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Flat buttons with the label under the icon; with NoFocus, a click leaves the keyboard focus
// where it was.
QToolButton *CommandButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &text,
                           const QString &tip) {
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

frmStations::frmStations(const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_programFolder(programFolder) {
    setWindowTitle(QStringLiteral("Stations"));
    setWindowIcon(QIcon(QStringLiteral(":/builtin-skin/Tunelark.png")));

    CmdNew = CommandButton(this, QStyle::SP_FileDialogNewFolder, QStringLiteral("Add"),
                           QStringLiteral("Add a station"));
    CmdDelete = CommandButton(this, QStyle::SP_TrashIcon, QStringLiteral("Delete"),
                              QStringLiteral("Delete the selected station (Delete)"));
    cmdUp = CommandButton(this, QStyle::SP_ArrowUp, QStringLiteral("Up"),
                          QStringLiteral("Move the selected station up (Ctrl+Up)"));
    CmdDown = CommandButton(this, QStyle::SP_ArrowDown, QStringLiteral("Down"),
                            QStringLiteral("Move the selected station down (Ctrl+Down)"));
    CmdLive = CommandButton(this, QStyle::SP_BrowserReload, QStringLiteral("Update"),
                            QStringLiteral("Download new stations"));
    CmdFind = CommandButton(this, QStyle::SP_FileDialogContentsView, QStringLiteral("Find"),
                            QStringLiteral("Find stations in the community radio directory"));
    LstStations = new QListWidget(this);
    LblTot = new QLabel(QStringLiteral("Total : 0"), this);

    auto *commands = new QHBoxLayout;
    for (QToolButton *button : {CmdNew, CmdDelete, cmdUp, CmdDown, CmdLive, CmdFind})
        commands->addWidget(button);
    commands->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(LstStations);
    layout->addWidget(LblTot);
    resize(380, 460);

    // Designed colours now; LoadSkinColors, called from Form_Load, paints the skin's over them.
    for (QWidget *element :
         {static_cast<QWidget *>(this), static_cast<QWidget *>(LstStations), static_cast<QWidget *>(LblTot)})
        stations::Paint(element, stations::kDesignedBack, stations::kDesignedFore);
    // PaintCommands reads the window palette that was just set, so it must come after the window
    // is painted.
    PaintCommands();

    connect(CmdNew, &QToolButton::clicked, this, [this] { CmdNew_Click(); });
    connect(CmdDelete, &QToolButton::clicked, this, [this] { CmdDelete_Click(); });
    connect(cmdUp, &QToolButton::clicked, this, [this] { cmdUp_Click(); });
    connect(CmdDown, &QToolButton::clicked, this, [this] { CmdDown_Click(); });
    connect(CmdLive, &QToolButton::clicked, this, [this] { CmdLive_Click(); });
    connect(CmdFind, &QToolButton::clicked, this, [this] { CmdFind_Click(); });

    // The keys of a list editor: Delete deletes (with the same question), Ctrl+Up and Ctrl+Down move.
    const std::pair<QKeySequence, void (frmStations::*)()> keys[] = {
        {QKeySequence(Qt::Key_Delete), &frmStations::CmdDelete_Click},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), &frmStations::cmdUp_Click},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), &frmStations::CmdDown_Click}};
    for (const auto &[sequence, command] : keys) {
        auto *shortcut = new QShortcut(sequence, this);
        // Window context: the keys act whichever child of the window has the focus, the list
        // included.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    }
}

QString frmStations::UpdateFilePath() const {
    if (common::CanChangeProgramStationList(m_programFolder))
        return m_programFolder + QStringLiteral("/Update.dll");
    // The user data folder is made if it is missing, before anything is written into it.
    QDir().mkpath(common::UserDataFolder());
    return common::UserDataFolder() + QStringLiteral("/Update.dll");
}

void frmStations::Form_Load() {
    LoadSkinColors();
    ReadStationFile();
}

void frmStations::LoadSkinColors() {
    m_skinColours = stations::LoadSkinColors();
    // The window takes only the skin's background here; the buttons get the skin's text colour
    // through PaintCommands.
    stations::Paint(this, m_skinColours.back, std::nullopt);
    stations::Paint(LblTot, m_skinColours.back, m_skinColours.fore);
    stations::Paint(LstStations, m_skinColours.back, m_skinColours.fore);
    // Called again because the buttons take their background from the window's palette, which has
    // just changed.
    PaintCommands();
}

void frmStations::PaintCommands() {
    const QColor back = palette().color(QPalette::Window);
    // With no skin text colour, the window's own WindowText is used; Readable then gives that
    // colour or one near it that stands out from the background.
    const QColor text = m_skinColours.fore.value_or(palette().color(QPalette::WindowText));
    const QColor label = ui::Readable(text, back);
    for (QToolButton *button : {CmdNew, CmdDelete, cmdUp, CmdDown, CmdLive, CmdFind}) {
        QPalette colours = button->palette();
        colours.setColor(QPalette::ButtonText, label);
        colours.setColor(QPalette::Button, back);
        button->setPalette(colours);
    }
}

void frmStations::ReadStationFile() {
    ui::RunShowingErrors([this] {
        const auto stations = common::ReadStationFile(common::StationListPath(m_programFolder));
        // With no stations read, the message names the program folder, and the program ends with
        // exit code 1.
        if (!stations) {
            ui::MessageBox(
                QStringLiteral("Player.dll file not found. Please make sure the file is present at "
                               "the below path\r\n") +
                    m_programFolder,
                ui::Icon::Critical, ui::Buttons::OkOnly, ui::kErrorTitle);
            ui::EndProgram(1);
            // The return keeps the lambda from going on to dereference the empty result.
            return;
        }
        // Both lists are cleared and refilled together, so a name and its address share an index.
        LstStations->clear();
        LstURLS.clear();
        for (const common::Station &station : *stations) {
            LstStations->addItem(station.name);
            LstURLS.append(station.address);
        }
        LblTot->setText(QStringLiteral("Total Stations : %1").arg(LstStations->count()));
    });
}

void frmStations::WriteStationFile(const QString &filePath, const QStringList &names,
                                   const QStringList &addresses) {
    common::StationList stations;
    for (int i = 0; i < names.size(); ++i)
        stations.append({names[i], addresses.value(i)});
    common::WriteStationFile(filePath, stations);
}

void frmStations::SaveStations() {
    QStringList names;
    for (int i = 0; i < LstStations->count(); ++i)
        names.append(LstStations->item(i)->text());
    // Written to the path for changes, which can differ from the path that was read when the
    // program folder cannot be changed.
    WriteStationFile(common::StationListPathForChange(m_programFolder), names, LstURLS);
}

void frmStations::CmdNew_Click() {
    ui::RunShowingErrors([this] {
        // A modal dialog on the stack; it gets this window so it can act on the list before exec
        // returns.
        FrmNew dialog(*this);
        dialog.exec();
    });
}

bool frmStations::StationSelected() {
    // A current row can exist with nothing selected, so the item's own selection is checked too; a
    // row below 0 is checked first, since currentItem is then null.
    if (LstStations->currentRow() >= 0 && LstStations->currentItem()->isSelected())
        return true;
    ui::MessageBox(QStringLiteral("You need to select a station"), ui::Icon::Information, ui::Buttons::OkOnly,
                   ui::kErrorTitle);
    return false;
}

void frmStations::CmdDelete_Click() {
    ui::RunShowingErrors([this] {
        if (!StationSelected())
            return;
        if (ui::MessageBox(QStringLiteral("Are you sure you want to delete the selected stations?"),
                           ui::Icon::Information, ui::Buttons::YesNo, ui::kErrorTitle) != ui::Answer::Yes)
            return;
        // The row is read after the question; the address goes first at the same index so the two
        // lists stay paired.
        const int index = LstStations->currentRow();
        LstURLS.removeAt(index);
        // takeItem only detaches the item from the list, so it is deleted here.
        delete LstStations->takeItem(index);
        // Nothing stays selected, so a second Delete cannot remove a neighbour unseen.
        LstStations->setCurrentRow(-1);
        LstStations->clearSelection();
        SaveStations();
    });
}

void frmStations::MoveStation(int from, int to) {
    // Only the texts swap and the items stay in place. Example: rows A, B, C with row 1 moved up
    // give B, A, C, with row 0 current.
    LstURLS.swapItemsAt(from, to);
    const QString name = LstStations->item(from)->text();
    LstStations->item(from)->setText(LstStations->item(to)->text());
    LstStations->item(to)->setText(name);
    LstStations->setCurrentRow(to);
    SaveStations();
}

void frmStations::cmdUp_Click() {
    ui::RunShowingErrors([this] {
        if (!StationSelected())
            return;
        const int index = LstStations->currentRow();
        // The first row cannot move up; nothing happens and nothing is shown.
        if (index > 0)
            MoveStation(index, index - 1);
    });
}

void frmStations::CmdDown_Click() {
    ui::RunShowingErrors([this] {
        if (!StationSelected())
            return;
        const int index = LstStations->currentRow();
        // The last row cannot move down; count() - 1 is its index.
        if (index < LstStations->count() - 1)
            MoveStation(index, index + 1);
    });
}
