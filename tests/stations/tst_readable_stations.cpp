// Readable in every shipped skin (none, as with the built-in skin, and the sample skins of the program
// folder, in the colours the player stores for Stations): the window's command labels, its total and
// its list, and the Find dialog's labels, fields and placeholder texts stand out from what they are
// drawn on at 4.5:1.

#include "common/settings-store.h"
#include "player/skins/skin-settings.h"
#include "stations/FrmFind.h"
#include "stations/frmStations.h"
#include "tests/stations/station-fixtures.h"
#include "tests/support/contrast.h"
#include "tests/support/test-environment.h"

#include <QDir>
#include <QHeaderView>
#include <QtTest>

using common::kApplication;

// One row per skin. For each row, the colours the player stores are saved, then pairs of
// foreground and background colours in the Stations window and the Find dialog are checked against
// contrast::kText.
class ReadableStationsTest : public QObject {
    Q_OBJECT
private slots:
    // An empty skin name stands for the built-in look, since skins() then writes no Skin settings.
    void skins_data() { contrast::AddSkinRows(QString(), QStringLiteral(TUNELARK_PROGRAM_DIR "/Skins")); }

    void skins() {
        QFETCH(QString, skin);
        TestEnvironment env;
        common::WriteStationFile(env.path("Player.dll"), Stations({"A", "B"}));
        // What the player stores when it wears the skin.
        if (!skin.isEmpty()) {
            const skins::SkinSettings colours = skins::ReadSkinSettings(
                QStringLiteral(TUNELARK_PROGRAM_DIR "/Skins/") + skin + "/Settings.ini");
            // All three colours must be present in the skin's Settings.ini; they are dereferenced
            // below.
            QVERIFY(colours.backColour && colours.foreColour && colours.comboBackColour);
            common::SaveSetting(kApplication, "Skin", "Current", skin);
            common::SaveSetting(kApplication, "Skin", "BackColor", QString::number(*colours.backColour));
            common::SaveSetting(kApplication, "Skin", "ForeColor", QString::number(*colours.foreColour));
            common::SaveSetting(kApplication, "Skin", "ComboBackColor",
                                QString::number(*colours.comboBackColour));
        }
        frmStations window(env.programFolder());
        window.Form_Load();
        window.show();
        // Confirms that the stored skin took effect; otherwise the row would only check the
        // default colours again.
        if (!skin.isEmpty())
            QVERIFY(window.skinColours().back.has_value());

        // Command labels are checked against this window colour, because auto-raised buttons draw
        // no panel. They are also checked against their own Button colour, the panel shown under
        // the pointer.
        const QColor back = window.palette().color(QPalette::Active, QPalette::Window);
        for (QToolButton *command : {window.CmdNew, window.CmdDelete, window.cmdUp, window.CmdDown,
                                     window.CmdLive, window.CmdFind}) {
            const QPalette colours = command->palette();
            QVERIFY(command->autoRaise()); // drawn on the window's background, a panel only under the pointer
            TUNELARK_VERIFY_CONTRAST("label " + command->text().toUtf8(),
                                     colours.color(QPalette::Active, QPalette::ButtonText), back,
                                     contrast::kText);
            TUNELARK_VERIFY_CONTRAST("label under the pointer " + command->text().toUtf8(),
                                     colours.color(QPalette::Active, QPalette::ButtonText),
                                     colours.color(QPalette::Active, QPalette::Button), contrast::kText);
        }
        TUNELARK_VERIFY_CONTRAST(
            "total", window.LblTot->palette().color(QPalette::Active, QPalette::WindowText),
            window.LblTot->palette().color(QPalette::Active, QPalette::Window), contrast::kText);
        TUNELARK_VERIFY_CONTRAST(
            "list", window.LstStations->palette().color(QPalette::Active, QPalette::Text),
            window.LstStations->palette().color(QPalette::Active, QPalette::Base), contrast::kText);

        FrmFind find(window);
        find.show();
        // The label gets text to draw, and its colour is measured against the dialog's window
        // colour rather than the label's own.
        find.LblStatus->setText(QStringLiteral("3 station(s) found."));
        TUNELARK_VERIFY_CONTRAST("status line",
                                 find.LblStatus->palette().color(QPalette::Active, QPalette::WindowText),
                                 find.palette().color(QPalette::Active, QPalette::Window), contrast::kText);
        // Typed text and placeholder are both checked against the field's Base colour. Each field
        // is named by its placeholder in failure messages.
        for (QLineEdit *field : {find.TxtName, find.TxtTag, find.TxtCountry}) {
            const QPalette colours = field->palette();
            const QByteArray name = field->placeholderText().toUtf8();
            TUNELARK_VERIFY_CONTRAST("text of " + name, colours.color(QPalette::Active, QPalette::Text),
                                     colours.color(QPalette::Active, QPalette::Base), contrast::kText);
            TUNELARK_VERIFY_CONTRAST("placeholder " + name,
                                     colours.color(QPalette::Active, QPalette::PlaceholderText),
                                     colours.color(QPalette::Active, QPalette::Base), contrast::kText);
        }
        for (QPushButton *button : {find.CmdSearch, find.CmdAdd, find.CmdClose})
            TUNELARK_VERIFY_CONTRAST("button " + button->text().toUtf8(),
                                     button->palette().color(QPalette::Active, QPalette::ButtonText),
                                     button->palette().color(QPalette::Active, QPalette::Button),
                                     contrast::kText);
        // The colours come from the header view itself, with ButtonText drawn on Button.
        const QPalette header = find.LstFound->header()->palette();
        TUNELARK_VERIFY_CONTRAST("column headings", header.color(QPalette::Active, QPalette::ButtonText),
                                 header.color(QPalette::Active, QPalette::Button), contrast::kText);
        TUNELARK_VERIFY_CONTRAST("results", find.LstFound->palette().color(QPalette::Active, QPalette::Text),
                                 find.LstFound->palette().color(QPalette::Active, QPalette::Base),
                                 contrast::kText);
    }
};

QTEST_MAIN(ReadableStationsTest)
#include "tst_readable_stations.moc"
