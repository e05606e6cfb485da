#pragma once
// The session bus, connected on a thread of its own while a window is built. Qt connects at the first
// use, and the thread that uses it waits for the bus daemon to answer: the first widget that asks
// whether a screen reader listens (a list, a label) has Qt's accessibility connect on the GUI thread,
// before the window is on the screen. Asked ahead, the connection is made or on its way by then.
//
// Threads: call from the GUI thread once the QApplication exists; the connecting runs apart.

namespace platform::dbus {

void ConnectSessionBusAhead();

} // namespace platform::dbus
