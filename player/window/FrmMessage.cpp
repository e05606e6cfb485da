/*
 * Builds the frameless recording hint window from a built-in picture, with two link labels, a "do
 * not show" check box and a picture close button, each placed at a fixed layout rectangle. The
 * labels' linkActivated signals and the close picture's Click go to handlers that start
 * pavucontrol, open the support mail link, or close the window. Mouse presses and moves on the
 * background picture reach eventFilter, which feeds the shared drag helper. Closing, by the button
 * or by Esc, saves the check box to the "Message"/"Show" setting that ShowAtStartUp reads back.
 */
#include "player/window/FrmMessage.h"

#include "assets/message-layout.h"
#include "common/error-handling.h"
#include "common/settings-store.h"
#include "platform/shell/shell.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/skins/builtin-skin.h"
#include "player/window/links.h"
#include "player/window/picture-box.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

using common::kApplication;
namespace layout = skinart::message;

namespace {

// The text is wrapped in a "#" anchor so that a click makes QLabel emit linkActivated, which is
// the signal the constructor connects to.
QLabel *Link(QWidget *parent, const QString &text, const QString &tooltip, const QRect &place) {
    auto *label =
        new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#dece8c\">%1</a>").arg(text), parent);
    label->setGeometry(place);
    label->setToolTip(tooltip);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

FrmMessage::FrmMessage(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Recording"));
    PicMessage = new PictureBox(this);
    PicMessage->setPicture(player::BuiltInImage(QStringLiteral("Message.jpg")));
    // The filter sits on the picture rather than on the window, because the picture lies over the
    // window's face and receives its mouse events.
    PicMessage->installEventFilter(this);
    // The window takes its fixed size from the picture, which setPicture has already resized to
    // the image.
    setFixedSize(PicMessage->size());

    ImgOpen = Link(this, QStringLiteral("Open the recording control"),
                   QStringLiteral("Click to open the Recording Control Window"), layout::kOpenLink);
    ImgEmail = Link(
        this, QStringLiteral("Questions? Write to ") + QString::fromLatin1(player::links::kSupportAddress),
        QStringLiteral("Click to send an email to me."), layout::kSupportLine);
    ChkShow = new QCheckBox(QStringLiteral("Do not show this message again"), this);
    ChkShow->setGeometry(layout::kDoNotShow);
    ChkShow->setStyleSheet(QStringLiteral("color:#dece8c"));
    PicClose = new PictureBox(this);
    PicClose->setPicture(player::BuiltInImage(QStringLiteral("Exit.jpg")));
    // Only the top-left corner of kClose is used; the button's size comes from Exit.jpg.
    PicClose->move(layout::kClose.topLeft());
    PicClose->setToolTip(QStringLiteral("Close"));

    connect(ImgOpen, &QLabel::linkActivated, this, [this] { ImgOpen_Click(); });
    connect(ImgEmail, &QLabel::linkActivated, this, [this] { ImgEmail_Click(); });
    connect(PicClose, &PictureBox::Click, this, [this] { PicClose_Click(); });
}

bool FrmMessage::ShowAtStartUp() {
    // Any stored value other than "1" shows the window, so it keeps showing until a close has
    // saved the box as checked.
    return common::GetSetting(kApplication, QStringLiteral("Message"), QStringLiteral("Show")) !=
           QLatin1String("1");
}

bool FrmMessage::eventFilter(QObject *watched, QEvent *event) {
    // The face is the window's caption: pressing on it drags the window.
    if (watched == PicMessage && event->type() == QEvent::MouseButtonPress)
        m_drag.press(*this, static_cast<QMouseEvent &>(*event));
    else if (watched == PicMessage && event->type() == QEvent::MouseMove)
        m_drag.move(*this, static_cast<QMouseEvent &>(*event));
    // The base filter does not take the event, so the picture still receives every event, drag
    // events included.
    return QWidget::eventFilter(watched, event);
}

void FrmMessage::ImgOpen_Click() {
    ui::RunShowingErrors([] {
        // When StartProgram reports failure, the listener is told which package to install; the
        // whole body runs inside RunShowingErrors.
        if (!platform::shell::StartProgram(QStringLiteral("pavucontrol"), {QStringLiteral("--tab=2")}))
            ui::MessageBox(
                QStringLiteral("The recording control (PulseAudio Volume Control) is not installed.\r\n"
                               "Please install the package \"pavucontrol\" and try again."),
                ui::Icon::Information, ui::Buttons::OkOnly, ui::kErrorTitle);
    });
}

void FrmMessage::ImgEmail_Click() {
    ui::RunShowingErrors(
        [] { platform::shell::OpenWithShell(QString::fromLatin1(player::links::kSupportMail)); });
}

void FrmMessage::PicClose_Click() { close(); }

void FrmMessage::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void FrmMessage::closeEvent(QCloseEvent *event) {
    common::SkipOnError([this] {
        // "1" or "0" is saved on every close, so unchecking the box later brings the window back;
        // the save is wrapped in SkipOnError so that the close itself still goes ahead.
        common::SaveSetting(kApplication, QStringLiteral("Message"), QStringLiteral("Show"),
                            ChkShow->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    QWidget::closeEvent(event);
}
