#pragma once
// A main window on a listening session of its own, as the player gives its windows one; the window
// goes before its session. Used where tests held the window alone.

#include "player/session/listening-session.h"
#include "player/window/FrmFM.h"

#include <memory>

class TestPlayerWindow {
public:
    TestPlayerWindow() = default;
    TestPlayerWindow(const TestPlayerWindow &) = delete;
    TestPlayerWindow &operator=(const TestPlayerWindow &) = delete;
    ~TestPlayerWindow() { reset(); }

    // A new session and a new window on it, in place of any before.
    void load(const QString &programFolder) {
        reset();
        m_session = std::make_unique<session::ListeningSession>();
        m_window = std::make_unique<FrmFM>(programFolder, *m_session);
        m_session->ReachDesktop(); // as the player's start does once the window shows
    }
    void reset() {
        m_window.reset();
        m_session.reset();
    }

    FrmFM *get() const { return m_window.get(); }
    FrmFM *operator->() const { return m_window.get(); }
    FrmFM &operator*() const { return *m_window; }
    explicit operator bool() const { return m_window != nullptr; }

private:
    std::unique_ptr<session::ListeningSession> m_session;
    std::unique_ptr<FrmFM> m_window;
};
