// The main window as designed: every element at its built-in place with its built-in image and colours.

#include "common/units.h"
#include "platform/ui/readable-colours.h"
#include "player/recording/record-settings.h"
#include "player/skins/builtin-skin.h"
#include "player/window/FrmFM.h"
#include "player/window/element-colours.h"
#include "player/window/picture-box.h"
#include "player/window/station-list.h"
#include "player/window/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

// The panels' background and text colours, with a third colour used for the counter strip under
// the list.
const QColor kBackColour(64, 0, 0);
const QColor kForeColour(222, 206, 140);
const QColor kCountColour(117, 47, 12);

// Frameless, so the size given to twips::Place is all content; it sets the text colour as well as
// the background, so labels inside inherit both.
QFrame *Frame(QWidget *parent, const QColor &back) {
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    colours::Set(frame, back, kForeColour);
    return frame;
}

// A picture element at a designed place, showing its built-in image at the image's size. What shows
// at start is read on another thread while the window is built; the rest (the rollover images, the
// settings panel) only when it first shows.
enum class Seen { AtStart, Later };
// Only the position is set here; the element keeps the size its picture gives it, so a skin image
// of another size changes the element's size.
PictureBox *Picture(QWidget *parent, const QString &skinFile, int left, int top, Seen seen = Seen::AtStart) {
    auto *picture = new PictureBox(parent);
    picture->setPicture(seen == Seen::AtStart ? player::BuiltInImageReadAhead(skinFile)
                                              : player::BuiltInImageWhenNeeded(skinFile));
    twips::Move(picture, left, top);
    return picture;
}

} // namespace

// A pixel size, unlike a point size, keeps the text the same number of pixels whatever the
// screen's resolution, so it stays matched to the images' fixed pixel layout.
QFont FrmFM::PanelFont() {
    // Small enough that the panels' texts fit the places they are designed for.
    QFont font;
    font.setPixelSize(10);
    return font;
}

// Order matters: later siblings stack above earlier ones, so each picture lies over the frame made
// before it, and BackPic must have its image before its size sets the window's size at the end.
void FrmFM::CreateElements() {
    // Never shown itself: the window takes it as its background and outline before it shows.
    BackPic = Picture(this, QStringLiteral("Main.bmp"), 0, 0);
    BackPic->hide();

    PicMin = Picture(this, QStringLiteral("Minimize.jpg"), 7800, 1995);
    PicClose = Picture(this, QStringLiteral("Exit.jpg"), 8100, 1995);

    PicHolder = Frame(this, Qt::black);
    twips::Place(PicHolder, 3240, 2520, 2700, 2070);
    // 15 twips above the top of its black holder and made after it, so it covers the holder's top
    // edge.
    PicMess = Picture(this, QStringLiteral("Welcome.jpg"), 3240, 2505);

    PicNews = Frame(this, kBackColour);
    PicNews->setFont(PanelFont());
    twips::Place(PicNews, 3240, 4785, 2715, 300);
    LblMessage = new PictureBox(PicNews);
    // Placed in PicNews's coordinates, not the window's: 60 twips in from the strip's left edge.
    twips::Place(LblMessage, 60, 15, 2505, 195);
    colours::Set(LblMessage, kBackColour, kForeColour);

    PicUp = Picture(this, QStringLiteral("Up.jpg"), 7110, 2505);
    PicLists = Frame(this, Qt::black);
    twips::Place(PicLists, 6255, 2730, 2010, 2600);
    // Wider than its frame: the list's own scroll bar lies outside and is never seen.
    LstStations = new StationList(PicLists);
    twips::Place(LstStations, 0, 0, 2415, 2565);
    LstStations->setFrameShape(QFrame::NoFrame);
    // Always on, so the hidden strip past the frame always holds the bar and the rows keep one
    // width whatever their count.
    LstStations->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LstStations->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colours::Set(LstStations, kBackColour, kForeColour);
    PicDown = Picture(this, QStringLiteral("Down.jpg"), 7110, 5400);
    PicCount = Frame(this, kCountColour);
    twips::Place(PicCount, 7530, 5415, 795, 165);
    LblCnt = new QLabel(PicCount);
    // This must follow the Place above: the label takes the counter's size as it is then and fills
    // it.
    LblCnt->setGeometry(PicCount->rect());
    LblCnt->setAlignment(Qt::AlignCenter);
    colours::Set(LblCnt, kCountColour, kForeColour);

    PicPlay = Picture(this, QStringLiteral("Play.jpg"), 3180, 5250);
    PicStop = Picture(this, QStringLiteral("Stop.jpg"), 3645, 5250);
    PicRecord = Picture(this, QStringLiteral("Record.jpg"), 4140, 5250);
    // Made hidden, 15 twips left of Record; its image is read only when it first shows.
    PicRecordStop = Picture(this, QStringLiteral("RecordStop.jpg"), 4125, 5250, Seen::Later);
    PicRecordStop->hide();
    PicSettings = Picture(this, QStringLiteral("Settings.jpg"), 4605, 5250);
    PicAdvanceRec = Picture(this, QStringLiteral("Advanced.jpg"), 5085, 5250);
    PicAbout = Picture(this, QStringLiteral("About.jpg"), 5565, 5250);

    // Its elements are built when it first shows (CreateSettingsPanelElements).
    PicSettingsBox = Picture(this, QStringLiteral("Box.jpg"), 3120, 2415, Seen::Later);
    // Set on the box so every element built into it later inherits the panel font.
    PicSettingsBox->setFont(PanelFont());
    PicSettingsBox->hide();
    // A child of the box, so its place counts from the box's corner and it hides and shows with
    // the box.
    PicOK = Picture(PicSettingsBox, QStringLiteral("Close.jpg"), 2011, 2700, Seen::Later);

    CreateRolloverTwins();

    TmrList = new QTimer(this);
    // Not started here: while an arrow button is held it moves the list one row per tick, ten rows
    // a second.
    TmrList->setInterval(100);

    // Fixed to the background's size, so the window cannot be resized away from its design.
    setFixedSize(BackPic->size());
}

void FrmFM::CreateSettingsPanelElements() {
    const QStringList &captions = player::SampleRateCaptions();
    // The options lie three to a row: index 4 goes to left 945 (column 1) and top 1575 (row 1).
    // With three tops there are at most nine places, and captions needs an entry for each option.
    for (int index = 0; index < int(OptSampleRate.size()); ++index) {
        auto *option = new QRadioButton(captions[index], PicSettingsBox);
        static const int kLefts[] = {165, 945, 1830};
        static const int kTops[] = {1335, 1575, 1815};
        twips::Place(option, kLefts[index % 3], kTops[index / 3], 855, 195);
        colours::Set(option, kBackColour, kForeColour);
        ui::WearOptionRing(option);
        OptSampleRate[index] = option;
    }
    CreateRecordModeChoice(kBackColour, kForeColour);
    ChkNews = new QCheckBox(PicSettingsBox);
    twips::Place(ChkNews, 180, 2220, 195, 195);
    LblShowNews = new PictureBox(PicSettingsBox);
    LblShowNews->setText(QStringLiteral("Show Indian News Headlines"));
    twips::Place(LblShowNews, 450, 2235, 2085, 195);
    colours::SetFore(LblShowNews, kForeColour);
    TxtNewsUrl = new QLineEdit(PicSettingsBox);
    twips::Place(TxtNewsUrl, 450, 2445, 2250, 225);
    TxtNewsUrl->setFrame(false);
    TxtNewsUrl->setToolTip(QStringLiteral("The address of the headlines: a news feed or headline page"));
    colours::Set(TxtNewsUrl, kBackColour, kForeColour);

    // Sets only the text colour; word wrap lets a long caption fill the height it is given.
    const auto label = [this](const QString &text, int left, int top, int width, int height) {
        auto *element = new QLabel(text, PicSettingsBox);
        twips::Place(element, left, top, width, height);
        element->setWordWrap(true);
        colours::SetFore(element, kForeColour);
        return element;
    };
    LblRecSetting = label(QStringLiteral("<b>Recording Settings</b>"), 210, 225, 1995, 240);
    LblRecMsg =
        label(QStringLiteral("Please Select the Recording Rate. Higher Rate = Better Quality but Larger "
                             "will be your MP3 file size."),
              210, 615, 2505, 600);
    // Four lines of the smaller type fill its place from the top.
    LblRecMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A copy of the panel font one pixel smaller, so the four lines of the message fit.
    QFont small = PanelFont();
    small.setPixelSize(9);
    LblRecMsg->setFont(small);
    LblSkinHead = label(QStringLiteral("<b>Player Skin</b>"), 3090, 225, 1200, 240);
    LnVert = new QFrame(PicSettingsBox);
    twips::Place(LnVert, 2775, 240, 15, 2325);
    colours::SetBack(LnVert, kForeColour);
    LstSkins = new QListWidget(PicSettingsBox);
    twips::Place(LstSkins, 3015, 585, 1965, 1815);
    LstSkins->setSelectionMode(QAbstractItemView::SingleSelection);
    LstSkins->setFrameShape(QFrame::NoFrame);
    colours::Set(LstSkins, kBackColour, kForeColour);
    CreateMoreSkinsLink();
}

void FrmFM::CreateRolloverTwins() {
    // Each entry holds the address of a member, so the loop fills the members themselves.
    // PicOKRoll and PicCloseWRoll use the same file, but each gets its own picture element.
    const std::pair<PictureBox **, const char *> twins[] = {
        {&PicPlayRoll, "PlayR.jpg"},         {&PicStopRoll, "StopR.jpg"},
        {&PicRecordRoll, "RecordR.jpg"},     {&PicRecordStopRoll, "RecordStopR.jpg"},
        {&PicSettingsRoll, "SettingsR.jpg"}, {&PicAdvanceRecRoll, "AdvancedR.jpg"},
        {&PicAboutRoll, "AboutR.jpg"},       {&PicUpRoll, "UpR.jpg"},
        {&PicDownRoll, "DownR.jpg"},         {&PicCloseRoll, "ExitR.jpg"},
        {&PicMinRoll, "MinimizeR.jpg"},      {&PicOKRoll, "CloseR.jpg"},
        {&PicCloseWRoll, "CloseR.jpg"}};
    // Each twin is built at the corner and hidden, and its image is read only when it first shows.
    for (const auto &[element, file] : twins) {
        *element = Picture(this, QString::fromLatin1(file), 0, 0, Seen::Later);
        (*element)->hide();
    }
    PicTemp = new PictureBox(this);
    // Hidden, with no picture, at a fixed size of 225 by 225 twips.
    twips::Place(PicTemp, 0, 0, 225, 225);
    PicTemp->hide();
}
