#pragma once
// Stations' Find dialog: the directory's search dialog in the editor's colours (its designed ones, then
// the skin's where it has them); Add puts the chosen stations into the editor's list, which is saved at
// once.

#include "directory/find-dialog.h"

class frmStations;

class FrmFind : public directory::FindDialog {
    Q_OBJECT
public:
    explicit FrmFind(frmStations &manager);
};
