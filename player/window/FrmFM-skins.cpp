// Skins in the main window: the list of skins, loading the current one (colours, images, layout).
// Every load starts from the built-in skin, so a skin is applied to the designed window only.

#include "common/error-handling.h"
#include "common/folder-entries.h"
#include "common/settings-store.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/skins/skin-folders.h"
#include "player/skins/skin-image.h"
#include "player/skins/skin-layout.h"
#include "player/skins/skin-settings.h"
#include "player/window/FrmFM.h"
#include "player/window/display-area.h"
#include "player/window/element-colours.h"
#include "player/window/picture-box.h"
#include "player/window/twips.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>

using common::kApplication;

namespace {

// A missing colour gives an empty string, so saving it clears that key rather than keeping the
// previous skin's value.
QString ColourText(const std::optional<std::int32_t> &colour) {
    return colour ? QString::number(*colour) : QString();
}

void SaveSkinSetting(const char *key, const QString &value) {
    common::SaveSetting(kApplication, QStringLiteral("Skin"), QString::fromLatin1(key), value);
}

} // namespace

// The built-in skin is listed first on its own, so the list holds it even if scanning the skin
// folders fails.
void FrmFM::GetAvailableSkins() {
    common::SkipOnError([this] { ListSkins({skins::kBuiltInSkinName}); });
    bool exists = false;
    QStringList names;
    // exists is set through the pointer. If the call throws first, it stays false and only the
    // built-in skin is offered.
    common::SkipOnError([&] { names = skins::SkinFolderNames(m_programFolder, &exists); });
    if (!exists) {
        ChooseSkin(0);
        return;
    }
    // The built-in skin stays at row 0 with the folder names after it. ListSkins clears the
    // choice, so LoadSkin must select a row again.
    common::SkipOnError([&] { ListSkins(QStringList{skins::kBuiltInSkinName} + names); });
    QString current;
    common::SkipOnError([&] {
        current = common::GetSetting(kApplication, QStringLiteral("Skin"), QStringLiteral("Current"));
    });
    common::SkipOnError([&] { LoadSkin(current); });
}

void FrmFM::LoadSkin(const QString &name) {
    if (skins::IsBuiltInSkin(name)) {
        ChooseSkin(0);
        return;
    }
    // layout and loaded carry results out of the lambda. loaded stays false when the settings file
    // is missing or any step throws, and then no layout is applied.
    QString layout;
    bool loaded = false;
    ui::RunShowingErrors([&] {
        const QString folder = skins::SkinFolder(m_programFolder, name);
        const common::FolderEntries files = skins::SkinFiles(folder);
        const QString settingsFile = files.FilePath(QStringLiteral("Settings.ini"));
        if (!QFileInfo(settingsFile).isFile()) {
            // Without Settings.ini, the saved colours are cleared and Current falls back to the
            // built-in skin, so the next start does not try the missing folder again. The row
            // choice is left as it was.
            for (const char *key : {"BackColor", "ForeColor", "ComboBackColor"})
                SaveSkinSetting(key, QString());
            SaveSkinSetting("Current", skins::kBuiltInSkinName);
            ui::MessageBox(
                QStringLiteral("Below mentioned Skin's folder was not found. Please make sure the folder "
                               "is present at the specified location.\r\n\r\n") +
                    folder,
                ui::Icon::Critical, ui::Buttons::OkOnly, ui::kErrorTitle);
            return;
        }
        const skins::SkinSettings settings = skins::ReadSkinSettings(settingsFile);
        for (int row = 0; row < m_choices.skins.size(); ++row)
            if (skins::TrimBlanks(m_choices.skins[row]).toUpper() == skins::TrimBlanks(name).toUpper())
                ChooseSkin(row);
        SaveSkinSetting("BackColor", ColourText(settings.backColour));
        SaveSkinSetting("ForeColor", ColourText(settings.foreColour));
        SaveSkinSetting("ComboBackColor", ColourText(settings.comboBackColour));
        // A colour missing from the skin is passed as FromValue(0).
        ApplySkinColours(colours::FromValue(settings.backColour.value_or(0)),
                         colours::FromValue(settings.foreColour.value_or(0)));
        // A skin file that is missing leaves that element's current picture.
        LoadSkinImages(files);
        layout = settings.layout;
        loaded = true;
    });
    if (!loaded)
        return;
    const QStringList fields = layout.split(u',');
    // A layout needs at least 10 comma fields, and only the first 10 are used. With 12 fields the
    // first 10 go to AdjustPosition; with 9 nothing moves.
    if (!layout.isEmpty() && fields.size() >= 10)
        AdjustPosition(fields.mid(0, 10));
}

void FrmFM::ApplySkinColours(const QColor &back, const QColor &fore) {
    // The colours are kept so that the settings and About panels, when built later, colour
    // themselves from them. Both calls return early for a panel not yet built.
    m_skinColours.emplace(back, fore);
    ColourSettingsPanel();
    ColourAboutPanel();
    // A picture button's focus ring is drawn in the text colour.
    for (PictureBox *picture : findChildren<PictureBox *>())
        colours::SetFore(picture, fore);
    colours::SetFore(LblNews, fore);
    colours::Set(LstStations, back, fore);
    colours::SetFore(LblMessage, fore);
    for (QWidget *frame : {static_cast<QWidget *>(PicNews), static_cast<QWidget *>(PicLists),
                           static_cast<QWidget *>(PicCount)})
        colours::SetBack(frame, back);
    colours::SetBack(LblMessage, back); // the help line fills the news strip it sits in
    colours::SetFore(LblCnt, fore);
    colours::SetBack(LblCnt, back);
    Display->setColours(back, fore);
}

void FrmFM::LoadSkinImages(const common::FolderEntries &skinFiles) {
    // Box.jpg serves both panels, and Close.jpg with CloseR.jpg serves both close buttons.
    const std::pair<const char *, PictureBox *> images[] = {{"Main.bmp", BackPic},
                                                            {"Welcome.jpg", PicMess},
                                                            {"Box.jpg", PicSettingsBox},
                                                            {"Box.jpg", PicAboutMe},
                                                            {"Play.jpg", PicPlay},
                                                            {"PlayR.jpg", PicPlayRoll},
                                                            {"Stop.jpg", PicStop},
                                                            {"StopR.jpg", PicStopRoll},
                                                            {"Record.jpg", PicRecord},
                                                            {"RecordR.jpg", PicRecordRoll},
                                                            {"RecordStop.jpg", PicRecordStop},
                                                            {"RecordStopR.jpg", PicRecordStopRoll},
                                                            {"Settings.jpg", PicSettings},
                                                            {"SettingsR.jpg", PicSettingsRoll},
                                                            {"Advanced.jpg", PicAdvanceRec},
                                                            {"AdvancedR.jpg", PicAdvanceRecRoll},
                                                            {"About.jpg", PicAbout},
                                                            {"AboutR.jpg", PicAboutRoll},
                                                            {"Up.jpg", PicUp},
                                                            {"UpR.jpg", PicUpRoll},
                                                            {"Down.jpg", PicDown},
                                                            {"DownR.jpg", PicDownRoll},
                                                            {"Exit.jpg", PicClose},
                                                            {"ExitR.jpg", PicCloseRoll},
                                                            {"Minimize.jpg", PicMin},
                                                            {"MinimizeR.jpg", PicMinRoll},
                                                            {"Close.jpg", PicOK},
                                                            {"CloseR.jpg", PicOKRoll},
                                                            {"Close.jpg", PicCloseW},
                                                            {"CloseR.jpg", PicCloseWRoll}};
    for (const auto &[file, element] : images) {
        // Each name is looked up through the skin's file listing rather than joined to the folder
        // path.
        const QString path = skinFiles.FilePath(QString::fromLatin1(file));
        if (QFileInfo(path).isFile())
            element->setPicture(QPixmap::fromImage(skins::LoadSkinImage(path)));
    }
}

std::vector<std::pair<skins::Element, QWidget *>> FrmFM::LayoutElements() const {
    using skins::Element;
    // One list serves both for recording positions and for moving widgets, so the two always cover
    // the same elements.
    return {{Element::SettingsBox, PicSettingsBox},
            {Element::AboutMe, PicAboutMe},
            {Element::Play, PicPlay},
            {Element::Stop, PicStop},
            {Element::Record, PicRecord},
            {Element::RecordStop, PicRecordStop},
            {Element::Settings, PicSettings},
            {Element::AdvanceRec, PicAdvanceRec},
            {Element::About, PicAbout},
            {Element::Mess, PicMess},
            {Element::Holder, PicHolder},
            {Element::News, PicNews},
            {Element::Up, PicUp},
            {Element::Lists, PicLists},
            {Element::Down, PicDown},
            {Element::Count, PicCount},
            {Element::Min, PicMin},
            {Element::Close, PicClose}};
}

void FrmFM::AdjustPosition(const QStringList &field) {
    skins::Layout layout;
    // Every element's present left, top, width and height in twips go into the layout before the
    // fields change it. Only left and top are applied afterwards.
    for (const auto &[element, widget] : LayoutElements())
        layout[element] = {twips::Left(widget), twips::Top(widget), twips::Width(widget),
                           twips::Height(widget)};
    const auto apply = [&] {
        for (const auto &[element, widget] : LayoutElements())
            twips::Move(widget, layout.at(element).left, layout.at(element).top);
    };
    ui::RunShowingErrors([&] {
        try {
            skins::AdjustLayout(layout, field);
        } catch (...) {
            // The throw then reaches RunShowingErrors, which shows the error.
            apply(); // what the layout reached before a bad field stays
            throw;
        }
        apply();
    });
}
