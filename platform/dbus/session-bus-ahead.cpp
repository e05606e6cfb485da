#include "platform/dbus/session-bus-ahead.h"

#include <QDBusConnection>
#include <thread>

namespace platform::dbus {

void ConnectSessionBusAhead() {
    // Not the thread pool: the wait would hold up the pictures and fonts read ahead there.
    std::thread([] { QDBusConnection::sessionBus(); }).detach();
}

} // namespace platform::dbus
