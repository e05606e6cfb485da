#pragma once
// The dialog that finds stations in the community radio directory, for Stations and the player: a
// search by name, tag and country; the results (name, country, codec, bitrate, tags), most listened
// first, fill the list when the directory answers while the window stays in use; Add puts the selected
// ones into the listener's list, each address once; Play, where the window offers it, plays the
// selected one at once without adding it. Both keep the chosen stations' logo addresses. An unreachable directory or a reply it cannot read gives one
// message and adds nothing.

#include "common/station-file.h"
#include "directory/directory-search.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

namespace directory {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    // Merges the chosen stations into the listener's list; how many were new.
    using AddStations = std::function<int(const common::StationList &stations)>;
    using PlayStation = std::function<void(const common::Station &station)>;

    // Without `play`, the dialog has no Play button.
    FindDialog(QWidget *parent, AddStations add, PlayStation play = {});

    // Starts a search of what the fields hold, in place of one under way. Enter in a field does it.
    void CmdSearch_Click();
    // Adds the selected stations.
    void CmdAdd_Click();
    // Plays the first selected station.
    void CmdPlay_Click();

    QLineEdit *TxtName, *TxtTag, *TxtCountry;
    QPushButton *CmdSearch, *CmdAdd, *CmdPlay, *CmdClose;
    // Name, country, codec, bitrate, tags.
    QTreeWidget *LstFound;
    // What the dialog is doing: searching, how many were found, how many were added.
    QLabel *LblStatus;

protected:
    // In any colours the dialog is painted in, its status line and the fields' placeholder texts stay
    // readable (4.5:1 on their backgrounds).
    void changeEvent(QEvent *event) override;

private:
    void ShowResult(const directory::SearchResult &result);
    QList<DirectoryStation> Selected() const;

    AddStations m_add;
    PlayStation m_play;
    DirectorySearch *m_search = nullptr;
    QList<DirectoryStation> m_found;
};

} // namespace directory
