// The About panel: who made the player and how to reach them; the links of the panels.

#include "common/units.h"
#include "platform/shell/shell.h"
#include "platform/ui/error-box.h"
#include "player/skins/builtin-skin.h"
#include "player/window/FrmFM.h"
#include "player/window/element-colours.h"
#include "player/window/links.h"
#include "player/window/picture-box.h"

#include <QEvent>
#include <QLabel>

namespace {

// Positions are in twips. Every line starts 240 twips from the left and is 4800 twips wide, so
// links are moved right and shrunk afterwards.
QLabel *Line(QWidget *panel, const QString &text, int top, int height = 240) {
    auto *label = new QLabel(text, panel);
    label->setGeometry(common::TwipsToPixels(240), common::TwipsToPixels(top), common::TwipsToPixels(4800),
                       common::TwipsToPixels(height));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(222, 206, 140));
    palette.setColor(QPalette::Link, QColor(235, 228, 199));
    label->setPalette(palette);
    return label;
}

// A link in its own colour (rich-text links do not follow the label's palette).
QString Link(const char *target, const QString &text, const QColor &colour = QColor(235, 228, 199)) {
    return QStringLiteral("<a href=\"%1\" style=\"color:%3\">%2</a>")
        .arg(QLatin1String(target), text, colour.name());
}

// Fits a link to its text whenever it shows, so that only the text takes clicks and shows the hand:
// laying out its rich text costs more than a start-up should pay for panels that may never open.
class FitWhenShown : public QObject {
public:
    // The label is the filter's parent, so the filter is deleted with the label.
    explicit FitWhenShown(QLabel *label) : QObject(label) { label->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Returns false, so the label still handles its own show event. adjustSize then shrinks
        // the 4800-twip width down to the text.
        if (event->type() == QEvent::Show)
            static_cast<QLabel *>(watched)->adjustSize();
        return false;
    }
};

} // namespace

void FrmFM::CreateAboutPanel() {
    // Only the hidden picture box and its close button are made here; the labels wait for
    // BuildAboutPanel.
    PicAboutMe = new PictureBox(this);
    PicAboutMe->setPicture(player::BuiltInImageWhenNeeded(QStringLiteral("Box.jpg")));
    PicAboutMe->move(common::TwipsToPixels(3120), common::TwipsToPixels(2430));
    PicAboutMe->setFont(PanelFont());
    PicAboutMe->hide();
    PicCloseW = new PictureBox(PicAboutMe);
    PicCloseW->setPicture(player::BuiltInImageWhenNeeded(QStringLiteral("Close.jpg")));
    PicCloseW->move(common::TwipsToPixels(2055), common::TwipsToPixels(2745));
}

void FrmFM::BuildAboutPanel() {
    // LblName marks the panel as built, so repeated calls do nothing. CreateAboutPanel must have
    // run first, since every label goes on PicAboutMe.
    if (LblName != nullptr)
        return;
    LblName = Line(PicAboutMe, QStringLiteral("<b>Tunelark</b>"), 225, 300);
    LblDesig = Line(PicAboutMe, QStringLiteral("Internet radio player with recording and skins"), 555);
    LblDesigned = Line(PicAboutMe, QStringLiteral("Designed and developed by the Tunelark developers"), 825);
    LblAdd = Line(PicAboutMe, QStringLiteral("Made with Qt, libVLC, PulseAudio and LAME"), 1095);
    LblEmail = Line(PicAboutMe, QStringLiteral("Mail:"), 1425);
    ImgMail = Line(PicAboutMe,
                   Link(player::links::kSupportMail, QStringLiteral("support@tunelark.example.org")), 1425);
    // The link shares its row with "Mail:", moved right past it. The FAQ link moves 1100 twips
    // because "Questions?" is wider.
    ImgMail->move(ImgMail->x() + common::TwipsToPixels(700), ImgMail->y());
    LblURL = Line(PicAboutMe, QStringLiteral("Web:"), 1695);
    ImgURL = Line(PicAboutMe, Link(player::links::kHomePage, QStringLiteral("tunelark.example.org")), 1695);
    ImgURL->move(ImgURL->x() + common::TwipsToPixels(700), ImgURL->y());
    LblFaq = Line(PicAboutMe, QStringLiteral("Questions?"), 1965);
    ImgFAQ = Line(PicAboutMe, Link(player::links::kFaqPage, QStringLiteral("Read the FAQ")), 1965);
    ImgFAQ->move(ImgFAQ->x() + common::TwipsToPixels(1100), ImgFAQ->y());
    const std::pair<QLabel *, const char *> links[] = {{ImgMail, player::links::kSupportMail},
                                                       {ImgURL, player::links::kHomePage},
                                                       {ImgFAQ, player::links::kFaqPage}};
    for (const auto &[label, target] : links)
        MakeLink(label, target);
    // Colours the panel at the end, so a panel built after a skin took effect still gets that
    // skin's colour.
    ColourAboutPanel();
}

void FrmFM::ColourAboutPanel() {
    // Does nothing before the panel is built or while no skin colours are known. The link labels
    // are left out and keep their inline colour.
    if (LblName == nullptr || !m_skinColours)
        return;
    for (QLabel *label : {LblName, LblDesig, LblDesigned, LblAdd, LblEmail, LblURL, LblFaq})
        colours::SetFore(label, m_skinColours->second);
}

void FrmFM::CreateMoreSkinsLink() {
    // Starts empty; SetMoreSkinsColour gives it its text.
    ImgMoreSkins = Line(PicSettingsBox, QString(), 2445);
    SetMoreSkinsColour(QColor(235, 228, 199));
    ImgMoreSkins->move(common::TwipsToPixels(3090), ImgMoreSkins->y());
    MakeLink(ImgMoreSkins, player::links::kMoreSkinsPage);
}

void FrmFM::MakeLink(QLabel *label, const char *target) {
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setCursor(Qt::PointingHandCursor);
    new FitWhenShown(label);
    // The clicked href is ignored, and the captured target opens instead. Errors from the shell
    // are shown through RunShowingErrors.
    connect(label, &QLabel::linkActivated, this, [target = QString::fromLatin1(target)] {
        ui::RunShowingErrors([&] { platform::shell::OpenWithShell(target); });
    });
}

void FrmFM::SetMoreSkinsColour(const QColor &colour) {
    ImgMoreSkins->setText(Link(player::links::kMoreSkinsPage, QStringLiteral("More skins…"), colour));
    // A hidden label is fitted by FitWhenShown when it next shows. A visible one is refitted now,
    // because the new text can change its width.
    if (ImgMoreSkins->isVisible())
        ImgMoreSkins->adjustSize();
}
