// The least a Qt program does to put a window on the screen: an application and one frameless window
// of the given size, shown. The peer the player's start-up is timed against (peer-radios.sh runs
// both through window-map-time). Usage: bare-window WIDTH HEIGHT

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: bare-window WIDTH HEIGHT\n");
        return 2;
    }
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(arguments.at(1).toInt(), arguments.at(2).toInt());
    window.show();
    return application.exec();
}
