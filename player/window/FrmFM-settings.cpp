// The settings panel: shown and hidden by the Settings button; its close button saves the recording
// rate, the news choice and address, and the skin, then has the window reloaded so they take effect.
// Saving reports nothing but a headline address that cannot be read: a step that fails is skipped.
// Its elements are built at its first showing; until then its choices are kept as plain values.

#include "common/error-handling.h"
#include "common/settings-store.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/news/headline-source.h"
#include "player/recording/record-settings.h"
#include "player/window/FrmFM.h"
#include "player/window/ModOthers-hover.h"
#include "player/window/custom-pointer.h"
#include "player/window/element-colours.h"
#include "player/window/picture-box.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <vector>

using common::kApplication;
using common::SkipOnError;

// Connects only the two picture buttons that exist from the start. The panel's own elements are
// created later, so their handlers are connected in BuildSettingsPanel.
void FrmFM::CreateSettingsPanel() {
    connect(PicSettings, &PictureBox::Click, this, [this] { PicSettings_Click(); });
    connect(PicOK, &PictureBox::Click, this, [this] { PicOK_Click(); });
}

void FrmFM::BuildSettingsPanel() {
    // Later calls return here, so repeated Settings clicks reuse the panel already built and keep
    // its widgets and connections.
    if (SettingsPanelBuilt())
        return;
    CreateSettingsPanelElements();
    // A rate of -1 means nothing has been chosen, and then no rate button is checked.
    if (m_choices.rate >= 0)
        OptSampleRate[m_choices.rate]->setChecked(true);
    (m_choices.songs ? OptRecordSongs : OptRecordCard)->setChecked(true);
    // These values are pushed into the new widgets before FollowPanelChoices connects them, so
    // setting them up does not pass back through the handlers.
    ChkNews->setChecked(m_choices.news);
    TxtNewsUrl->setText(m_choices.newsUrl);
    TxtNewsUrl->setCursorPosition(0); // the address shows from its start
    LstSkins->addItems(m_choices.skins);
    // A skin of -1 leaves every row unselected.
    if (m_choices.skin >= 0)
        LstSkins->setCurrentRow(m_choices.skin);
    FollowPanelChoices();
    ColourSettingsPanel();
    connect(LblShowNews, &PictureBox::Click, this, [this] { LblShowNews_Click(); });

    // The rate buttons, the mode buttons and the news check box get the custom pointer. The text
    // field and the skin list join the list only afterwards, so they keep the default pointer but
    // still enter the tab chain.
    std::vector<QWidget *> options(OptSampleRate.begin(), OptSampleRate.end());
    options.insert(options.end(), {OptRecordCard, OptRecordSongs, ChkNews});
    for (QWidget *option : options)
        option->setCursor(player::CustomPointer());
    LblShowNews->setCursor(player::CustomPointer());
    // Tab reaches them after the picture buttons, as it would had they been built with the window.
    options.insert(options.end(), {TxtNewsUrl, LstSkins});
    // Each pass links the previous widget to the next, giving the Tab order PicCloseW, the rate
    // buttons, Sound card, Song files, news, address, skins.
    QWidget *previous = PicCloseW;
    for (QWidget *option : options) {
        setTabOrder(previous, option);
        previous = option;
    }
}

// Keeps m_choices in step with the widgets, so TakeRateChoice and PicOK_Click can read m_choices
// whether or not the panel was ever built.
void FrmFM::FollowPanelChoices() {
    for (int index = 0; index < int(OptSampleRate.size()); ++index)
        connect(OptSampleRate[index], &QRadioButton::toggled, this, [this, index](bool checked) {
            // toggled also fires for the button being unchecked; only the button turning on
            // records its index.
            if (checked)
                m_choices.rate = index;
        });
    // Only Song files is watched, because with two grouped buttons its state alone gives the mode.
    connect(OptRecordSongs, &QRadioButton::toggled, this,
            [this](bool checked) { m_choices.songs = checked; });
    connect(ChkNews, &QCheckBox::toggled, this, [this](bool checked) { m_choices.news = checked; });
    connect(TxtNewsUrl, &QLineEdit::textChanged, this,
            [this](const QString &url) { m_choices.newsUrl = url; });
    const auto followSkin = [this] {
        const QListWidgetItem *current = LstSkins->currentItem();
        // A current row that is not selected counts as no skin. For example, if the selection is
        // cleared while row 2 stays current, the skin becomes -1. Both signals are followed
        // because either one can change without the other.
        m_choices.skin = current != nullptr && current->isSelected() ? LstSkins->currentRow() : -1;
    };
    connect(LstSkins, &QListWidget::currentRowChanged, this, followSkin);
    connect(LstSkins, &QListWidget::itemSelectionChanged, this, followSkin);
}

// Like the other Choose and Show setters, this always updates m_choices but touches the widgets
// only once they exist. Once built, setChecked fires the handler above, which writes the same
// value again.
void FrmFM::ChooseRate(int index) {
    m_choices.rate = index;
    if (SettingsPanelBuilt())
        OptSampleRate[index]->setChecked(true);
}

void FrmFM::ChooseRecordMode(bool songs) {
    m_choices.songs = songs;
    if (SettingsPanelBuilt())
        (songs ? OptRecordSongs : OptRecordCard)->setChecked(true);
}

void FrmFM::ChooseNews(bool on) {
    m_choices.news = on;
    if (SettingsPanelBuilt())
        ChkNews->setChecked(on);
}

void FrmFM::ShowNewsUrl(const QString &url) {
    m_choices.newsUrl = url;
    if (SettingsPanelBuilt())
        TxtNewsUrl->setText(url);
}

void FrmFM::ListSkins(const QStringList &names) {
    m_choices.skins = names;
    // The old row number would point into a different list, so the choice is cleared until
    // ChooseSkin sets it.
    m_choices.skin = -1;
    if (!SettingsPanelBuilt())
        return;
    LstSkins->clear();
    LstSkins->addItems(names);
}

void FrmFM::ChooseSkin(int row) {
    // There is no range check here, so the row must lie within m_choices.skins.
    m_choices.skin = row;
    if (SettingsPanelBuilt())
        LstSkins->setCurrentRow(row);
}

void FrmFM::ColourSettingsPanel() {
    // It runs again from BuildSettingsPanel, so colours from a skin loaded before the panel
    // existed still reach it.
    if (!SettingsPanelBuilt() || !m_skinColours)
        return;
    const auto &[back, fore] = *m_skinColours;
    SetMoreSkinsColour(fore);
    colours::Set(LstSkins, back, fore);
    for (QWidget *label :
         std::initializer_list<QWidget *>{LblRecSetting, LblSkinHead, LblRecMsg, LblShowNews})
        colours::SetFore(label, fore);
    colours::SetBack(LnVert, fore);
    for (QRadioButton *option : OptSampleRate)
        colours::Set(option, back, fore);
    for (QRadioButton *option : {OptRecordCard, OptRecordSongs})
        colours::Set(option, back, fore);
}

void FrmFM::TakeRateChoice() {
    // With no rate chosen, the previous RecordSettingID and value stay. The index into
    // SampleRateCaptions assumes the captions follow the button order.
    if (m_choices.rate < 0)
        return;
    player::RecordSettingID = static_cast<std::int16_t>(m_choices.rate);
    player::RecordSettingValue = player::SampleRateCaptions()[m_choices.rate];
}

void FrmFM::PicSettings_Click() {
    ui::RunShowingErrors([this] {
        ModOthers::UnhookHover();
        BuildSettingsPanel();
        // Shows a hidden panel and hides a shown one, so the Settings button toggles it.
        PicSettingsBox->setVisible(PicSettingsBox->isHidden());
        PicSettingsBox->raise();
    });
}

void FrmFM::PicOK_Click() {
    ModOthers::UnhookHover();
    // Each step runs under SkipOnError, so one that fails does not stop the saves after it.
    SkipOnError([] { QCoreApplication::processEvents(); });
    SkipOnError([this] { PicSettingsBox->hide(); });
    SkipOnError([this] { TakeRateChoice(); });
    SkipOnError([] {
        common::SaveSetting(kApplication, QStringLiteral("Record"), QStringLiteral("SettingID"),
                            QString::number(player::RecordSettingID).trimmed());
    });
    SkipOnError([] {
        common::SaveSetting(kApplication, QStringLiteral("Record"), QStringLiteral("SettingValue"),
                            player::RecordSettingValue.trimmed());
    });
    SkipOnError([this] { SaveRecordMode(); });
    SkipOnError([this] {
        common::SaveSetting(kApplication, QStringLiteral("News"), QStringLiteral("Show"),
                            m_choices.news ? QStringLiteral("1") : QStringLiteral("0"));
    });
    SkipOnError([this] { SaveHeadlineUrl(); });
    SkipOnError([this] {
        common::SaveSetting(kApplication, QStringLiteral("Skin"), QStringLiteral("Current"),
                            m_choices.skin >= 0 ? m_choices.skins[m_choices.skin] : QString());
    });
    // With the news on, a fetch starts at once on a new socket; the reloaded window starts its own,
    // which takes its place.
    SkipOnError([this] {
        if (m_choices.news) {
            ShowHeadlines();
            // Any fetch already in progress is dropped before a new one starts.
            AbandonFetch();
            GetHeadlines();
        } else {
            NoHeadlines();
        }
    });
    // A recording is saved before the window goes; the Record action that runs it then reloads.
    if (Tag == kRecordStarted) {
        m_reloadAfterRecording = true;
        FinishRecording();
        return;
    }
    emit ReloadRequested();
}

void FrmFM::SaveHeadlineUrl() {
    const QString url = m_choices.newsUrl.trimmed();
    // The trimmed field is compared with the stored address. A stored address typed with extra
    // spaces around it counts as unchanged and writes nothing.
    if (url == StoredHeadlineUrl())
        return;
    // An empty field goes back to the player's own feed.
    if (!url.isEmpty() && !news::HeadlineFetchFor(url)) {
        ui::MessageBox(QStringLiteral("\"%1\" is not an address the news can be read from: it must start "
                                      "with http:// or https:// and name a server.\r\nThe headline address "
                                      "was not changed.")
                           .arg(url),
                       ui::Icon::Exclamation, ui::Buttons::OkOnly, ui::kErrorTitle);
        // Resets both the field and m_choices.newsUrl to the stored address, so the refused text
        // is not kept.
        ShowNewsUrl(StoredHeadlineUrl());
        return;
    }
    common::SaveSetting(kApplication, QStringLiteral("News"), QStringLiteral("URL"), url);
}
