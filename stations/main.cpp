// Stations, the station-list editor: --help and --version, the window system, then its window, which
// loads the skin colours and the list at start.

#include "platform/startup/program-options.h"
#include "platform/startup/x11-session.h"
#include "platform/ui/message-box.h"
#include "stations/frmStations.h"

#include <QApplication>

namespace {

// The name and help text that AnswerProgramOptions uses to answer --help and --version.
const platform::startup::ProgramInfo kStations{
    "Stations",
    "Stations edits the station list of Tunelark: adds, deletes and reorders stations, downloads new\n"
    "ones and finds stations in the community radio directory. Every change is saved at once.\n"
    "\n"
    "The list is Player.dll in the program folder or, when the program folder cannot be changed,\n"
    "$XDG_DATA_HOME/Tunelark/Player.dll, copied from the program folder's on the first change. Under\n"
    "a Wayland session it runs through XWayland unless QT_QPA_PLATFORM names a platform.\n"};

} // namespace

int main(int argc, char *argv[]) {
    // A returned code means the options were handled; the program exits with it before any
    // application exists.
    if (const auto exitCode = platform::startup::AnswerProgramOptions(argc, argv, kStations))
        return *exitCode;
    // Chosen before QApplication is constructed, because Qt picks its platform plugin during that
    // construction.
    const platform::startup::PlatformChoice x11 = platform::startup::ChooseX11UnderWayland();
    QApplication app(argc, argv);
    x11.leaveChildrenTheirPlatform();
    QApplication::setApplicationName(QStringLiteral("Stations"));
    ui::InstallRecorderFromEnvironment();
    // The program folder is the executable's own folder, where Player.dll is looked for.
    frmStations window(QCoreApplication::applicationDirPath());
    // Load runs before show, so the first paint already has the skin colours and the list; a
    // missing file ends the program before the window appears.
    window.Form_Load();
    window.show();
    return app.exec();
}
