/*
 * Keeps one HoverHook, made on first use, as the shared state for the single hooked picture
 * button. HookHover installs it as the button's event filter. Each mouse move then passes through
 * HoverWindowProc to TrackHover, which arms a hover notice and a leave notice and restarts a 1 ms
 * single-shot timer. When the timer fires with the pointer still on the button, a custom event is
 * sent to the button, and the filter turns it into hover(): the help text goes on the main
 * window's label and the button swaps to its rollover image. A Leave event while the leave notice
 * is armed calls leave(), which restores the credit caption and the image through SwapPicture and
 * the main window's PicTemp.
 */
#include "player/window/ModOthers-hover.h"

#include "player/news/headlines.h"
#include "player/window/FrmFM.h"
#include "player/window/custom-pointer.h"
#include "player/window/picture-box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace ModOthers {

namespace {

// The hover hook: filters the hooked button's events as its window procedure would.
class HoverHook : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hover();
    void leave();

    // QPointer fields become null when their object is destroyed, which is what the null checks
    // below rely on.
    QPointer<QObject> hookedWindow;
    bool installed = false;
    QString helpText;
    QPointer<PictureBox> normal;
    QPointer<PictureBox> rollover;
    bool hovering = false;
    QPointer<PictureBox> lastSwapped;
    // Armed by TrackHover: one hover notice, one leave notice.
    bool hoverArmed = false;
    bool leaveArmed = false;
    QTimer hoverTime;
};

QEvent::Type HoverNotice() {
    // The type is registered on the first call; every later call returns the same number, so the
    // sender and the filter agree on it.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

HoverHook &Hook() {
    // The lambda runs once; the hook is never deleted.
    static HoverHook *hook = [] {
        auto *created = new HoverHook;
        created->hoverTime.setSingleShot(true);
        created->hoverTime.setInterval(1);
        // The hover notice: sent to the hooked button while the pointer is still on it.
        QObject::connect(&created->hoverTime, &QTimer::timeout, created, [created] {
            // The underMouse check drops the notice if the pointer left during the 1 ms; clearing
            // hoverArmed gives at most one notice per TrackHover.
            if (created->hoverArmed && created->normal && created->normal->underMouse()) {
                created->hoverArmed = false;
                // sendEvent delivers the notice at once through the button's installed filter,
                // which maps it to hover().
                QEvent notice(HoverNotice());
                QCoreApplication::sendEvent(created->normal, &notice);
            }
        });
        return created;
    }();
    return *hook;
}

FrmFM *MainWindow(PictureBox *element) {
    return element ? qobject_cast<FrmFM *>(element->window()) : nullptr;
}

bool HoverHook::eventFilter(QObject *watched, QEvent *event) { return HoverWindowProc(watched, event); }

void HoverHook::hover() {
    FrmFM *window = MainWindow(normal);
    // Further hover notices while already hovering only keep hovering true, so the label is set
    // and the picture swapped once per entry.
    if (!hovering && window != nullptr) {
        window->LblMessage->setText(news::DisplayedCaption(helpText));
        window->repaint();
        window->LblMessage->setToolTip(QString());
        window->LblMessage->unsetCursor();
        SwapPicture(normal, rollover);
    }
    hovering = true;
}

void HoverHook::leave() {
    hovering = false;
    FrmFM *window = MainWindow(normal);
    if (window == nullptr)
        return;
    window->ShowCreditCaption();
    window->repaint();
    // Target is the rollover here. SwapPicture first restores normal from PicTemp, undoing hover's
    // swap, then parks the rollover's image in PicTemp and gives the rollover normal's image; the
    // next swap restores the rollover the same way.
    SwapPicture(rollover, normal);
}

} // namespace

bool HoverWindowProc(QObject *window, QEvent *event) {
    HoverHook &hook = Hook();
    // Every event passing through the hook makes hookedWindow the object it was meant for.
    hook.hookedWindow = window;
    if (event->type() == HoverNotice()) {
        hook.hover();
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        TrackHover();
        return true; // the button's own mouse-move handler does not run while it is hooked
    case QEvent::Leave:
        // Only the first Leave after a move counts; it also disarms a pending hover notice, so a
        // late timer does nothing.
        if (hook.leaveArmed) {
            hook.leaveArmed = false;
            hook.hoverArmed = false;
            hook.leave();
        }
        return false; // passed on, as every other event
    default:
        return false;
    }
}

void HookHover(QObject *window, const QString &helpText, PictureBox *normal, PictureBox *rollover) {
    HoverHook &hook = Hook();
    window->installEventFilter(&hook);
    hook.hookedWindow = window;
    hook.installed = true;
    hook.helpText = helpText;
    hook.normal = normal;
    hook.rollover = rollover;
}

void UnhookHover() {
    HoverHook &hook = Hook();
    // If the button has been destroyed, hookedWindow is null and there is no filter left to
    // remove.
    if (hook.installed && hook.hookedWindow)
        hook.hookedWindow->removeEventFilter(&hook);
    hook.installed = false;
}

void TrackHover() {
    HoverHook &hook = Hook();
    hook.hoverArmed = true;
    hook.leaveArmed = true;
    // start() restarts a running timer, so a stream of moves keeps pushing the notice back until
    // the pointer rests for 1 ms.
    hook.hoverTime.start();
}

void SwapPicture(PictureBox *target, PictureBox *source) {
    HoverHook &hook = Hook();
    FrmFM *window = MainWindow(target);
    if (window == nullptr || source == nullptr)
        return;
    PictureBox *temp = window->PicTemp;
    // Restores the previously swapped button from PicTemp, but only when both pictures are
    // non-null.
    if (hook.lastSwapped && !hook.lastSwapped->picture().isNull() && !temp->picture().isNull())
        hook.lastSwapped->setPicture(temp->picture());
    // picture() reads any deferred picture first, so PicTemp gets the real image.
    temp->setPicture(target->picture());
    target->setPicture(source->picture());
    hook.lastSwapped = target;
}

bool Hovering() { return Hook().hovering; }

} // namespace ModOthers
