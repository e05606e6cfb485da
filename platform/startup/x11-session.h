#pragma once
// The programs draw on X11: the shaped window, the window drag and the embedded video need it. Under a
// Wayland session they run through XWayland unless the user named a platform.

namespace platform::startup {

// What ChooseX11UnderWayland did to the environment.
class PlatformChoice {
public:
    // Removes the QT_QPA_PLATFORM that ChooseX11UnderWayland set, so the programs this one starts (the
    // browser, the recording control, a sound recorder) choose their own platform; one the user set
    // stays and passes on. Call once the QApplication exists: Qt has loaded its platform by then.
    void leaveChildrenTheirPlatform() const;

private:
    friend PlatformChoice ChooseX11UnderWayland();
    explicit PlatformChoice(bool chosenHere) : m_chosenHere(chosenHere) {}

    bool m_chosenHere;
};

// Sets QT_QPA_PLATFORM to "xcb" when the session is Wayland (XDG_SESSION_TYPE is "wayland" or
// WAYLAND_DISPLAY is set) and QT_QPA_PLATFORM is unset or empty. Call before the QApplication is made.
[[nodiscard]] PlatformChoice ChooseX11UnderWayland();

} // namespace platform::startup
