/*
 * Builds the directory search dialog with a callback that hands the chosen stations to the
 * editor's AddStations and returns its count, then colours the dialog, its found list and its
 * three text fields.
 */
#include "stations/FrmFind.h"

#include "stations/frmStations.h"
#include "stations/skin-colours.h"

FrmFind::FrmFind(frmStations &manager)
    : directory::FindDialog(&manager, [&manager](const common::StationList &found) {
          return manager.AddStations(found);
      }) {
    // The designed colours go on first, so a part the skin leaves without a colour keeps them when
    // the skin's colours are applied over them.
    stations::Paint(this, stations::kDesignedBack, stations::kDesignedFore);
    stations::Paint(LstFound, stations::kDesignedBack, stations::kDesignedFore);
    const stations::SkinColours &colours = manager.skinColours();
    stations::Paint(this, colours.back, colours.fore);
    stations::Paint(LstFound, colours.back, colours.fore);
    for (QLineEdit *field : {TxtName, TxtTag, TxtCountry})
        stations::Paint(field, colours.comboBack, colours.fore);
}
