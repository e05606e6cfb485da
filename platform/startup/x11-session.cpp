/*
 * Forces Qt's xcb platform under a Wayland session and records whether it did, so only that choice
 * is undone for child processes.
 */
#include "platform/startup/x11-session.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform::startup {

void PlatformChoice::leaveChildrenTheirPlatform() const {
    if (m_chosenHere)
        qunsetenv("QT_QPA_PLATFORM");
}

PlatformChoice ChooseX11UnderWayland() {
    const bool wayland =
        qgetenv("XDG_SESSION_TYPE").toLower() == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // A QT_QPA_PLATFORM already set to a non-empty value is left alone, and nothing is recorded.
    if (!wayland || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return PlatformChoice(false);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return PlatformChoice(true);
}

} // namespace platform::startup
