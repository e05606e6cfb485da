// The player's entry routine: --help and --version, the window system, one copy per user, then the
// main window. What the command line asks to open plays in the copy that runs: a copy started while
// another runs hands it over through the one-copy channel and ends.

#include "platform/dbus/session-bus-ahead.h"
#include "platform/instance/instance-channel.h"
#include "platform/instance/single-instance.h"
#include "platform/startup/program-options.h"
#include "platform/startup/x11-session.h"
#include "platform/ui/error-box.h"
#include "platform/ui/message-box.h"
#include "player/clock/autostart-entry.h"
#include "player/startup/ModOthers.h"
#include "player/startup/open-items.h"
#include "player/window/FrmFM.h"

#include <QApplication>
#include <QPointer>

namespace {

const QString kName = QStringLiteral("Tunelark");

const platform::startup::ProgramInfo kPlayer{
    "Tunelark",
    "Tunelark plays internet radio stations from its station list, records them into MP3 files, slides\n"
    "a news ticker and wears skins. It runs one copy per user.\n"
    "\n"
    "Its Sound window (right-click the display area, View) chooses the output, sets the equalizer and\n"
    "evens out loudness from station to station. The sound card recording records what is heard,\n"
    "equalizer and even loudness included; the song recording keeps the station's own stream as it\n"
    "is sent, untouched by them.\n"
    "\n"
    "Given a playlist file (M3U, PLS, XSPF or ASX, also as a file:// URL) or a station's address\n"
    "(http://, https://, mms://, rtsp://, ...), it plays it as a station not in its list: the first\n"
    "entry of the playlist that plays. When a copy runs already, that copy plays it and comes to the\n"
    "front, and the new one ends. A file that is no playlist is told in a message.\n"
    "\n"
    "--minimized starts it in the tray (as the login start the alarm dialog offers does).\n"
    "\n"
    "The station list is Player.dll in the program folder or, when the program folder cannot be\n"
    "changed, $XDG_DATA_HOME/Tunelark/Player.dll; skins come from the program folder's Skins/ and\n"
    "$XDG_DATA_HOME/Tunelark/Skins/; settings live in $XDG_CONFIG_HOME/Tunelark/. Under a Wayland\n"
    "session it runs through XWayland unless QT_QPA_PLATFORM names a platform.\n",
    "[FILE-OR-ADDRESS]..."};

} // namespace

int main(int argc, char *argv[]) {
    if (const auto exitCode = platform::startup::AnswerProgramOptions(argc, argv, kPlayer))
        return *exitCode;
    const platform::startup::PlatformChoice x11 = platform::startup::ChooseX11UnderWayland();
    QApplication app(argc, argv);
    // The first widget built asks the session bus whether a screen reader listens.
    platform::dbus::ConnectSessionBusAhead();
    x11.leaveChildrenTheirPlatform();
    QApplication::setApplicationName(kName);
    ui::InstallRecorderFromEnvironment();
    // Qt has taken its own options (-display, -platform, ...) out of the arguments.
    const QStringList items = player::ItemsToOpen(QCoreApplication::arguments());

    const platform::instance::SingleInstance instance(kName);
    if (!instance.isFirst()) {
        if (!items.isEmpty() && platform::instance::InstanceChannel::handOver(kName, items))
            return 0;
        ui::MessageBox(QStringLiteral("Another instance of Ravelto's Online Radio is already running in your "
                                      "memory.\r\nCannot run a new instance."),
                       ui::Icon::Information, ui::Buttons::OkOnly, ui::kErrorTitle);
        return 0;
    }
    // Listening from the start: a copy started meanwhile waits until the window takes what it brings.
    platform::instance::InstanceChannel channel(kName);
    channel.listen();

    FrmFM *window = nullptr;
    const bool minimised = QCoreApplication::arguments().contains(QLatin1String(radioclock::kStartMinimisedOption));
    ui::RunShowingErrors([&] { window = ModOthers::StartPlayer(ModOthers::ProgramFolder(), items, minimised); });
    if (window == nullptr)
        return 1;
    // The session outlives every window; the program ends soon after it goes.
    QPointer<session::ListeningSession> session = &window->Session;
    channel.setReceiver([session](const QStringList &opened) {
        if (session)
            session->Open(opened);
    });
    // The process lives as long as its windows.
    return app.exec();
}
