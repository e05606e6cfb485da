// A desktop without a notification area (an X server of the test's own, with no tray): minimising
// leaves the window in the task bar, where it can be restored, instead of hiding it with no way back;
// the tray menu's Stop and Close are in the View menu.

#include "common/station-file.h"
#include "platform/tray/tray-icon.h"
#include "player/window/FrmFM.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QtTest>

class NoTrayTest : public QObject {
    Q_OBJECT
private slots:
    void minimiseLeavesAWindowToRestore() {
        QVERIFY(!platform::tray::TrayIcon::available());
        TestEnvironment env;
        common::WriteStationFile(env.path("Player.dll"), {{"Tone Radio", "http://127.0.0.1:9/"}});
        TestPlayerWindow window;
        window.load(env.programFolder());
        window->Form_Load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        window->PicMin_Click();
        QVERIFY(window->isMinimized());
        QVERIFY(window->isVisible());
        QVERIFY(!window->Tray->isShown());
        // Still a window on the X server, for the task bar to bring back.
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--name", "Ravelto's Online Radio"});
        QVERIFY(search.waitForFinished());
        QVERIFY(QString::fromLatin1(search.readAllStandardOutput())
                    .split('\n', Qt::SkipEmptyParts)
                    .contains(QString::number(window->winId())));
        window->showNormal();
        QTRY_VERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());

        window->mnuView->popup(QPoint(10, 10));
        QVERIFY(window->mnuView->actions().contains(window->MnuPause));
        QVERIFY(window->mnuView->actions().contains(window->mnuClose));
        window->mnuView->hide();
    }
};

// An X server of its own: the suite's display has a notification area (trayer).
int main(int argc, char **argv) {
    QProcess xvfb;
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!xvfb.waitForReadyRead(10000))
        qFatal("Xvfb (package xvfb) did not start");
    const QByteArray display = ':' + xvfb.readAllStandardOutput().trimmed();
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        NoTrayTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    xvfb.terminate();
    xvfb.waitForFinished();
    return result;
}

#include "tst_no_tray.moc"
