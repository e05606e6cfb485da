// The window's shell under a real tray (trayer) with real clicks (xdotool): minimise to the tray,
// restore with a double-click, the tray menu, and the tooltip.

#include "common/station-codec.h"
#include "platform/tray/tray-icon.h"
#include "player/window/FrmFM.h"
#include "player/window/ModSysTray.h"
#include "player/window/picture-box.h"
#include "tests/support/test-environment.h"
#include "tests/support/test-player-window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

// The tray icon's own window, docked in trayer's panel.
QWidget *TrayIconWindow() {
    // Finds the visible widget of Qt's internal class QSystemTrayIconSys, matched by class-name
    // string. It returns null until the icon is docked, so callers wait on it with QTRY_VERIFY.
    for (QWidget *widget : QApplication::allWidgets())
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 && widget->isVisible())
            return widget;
    return nullptr;
}

// Real clicks on the docked icon, through the X server.
void ClickTrayIcon(int button, int repeat = 1) {
    // A failing QVERIFY here returns only from this helper; the failure is still recorded for the
    // running test.
    QWidget *icon = TrayIconWindow();
    QVERIFY(icon);
    // Away first: waiting for a move to where the pointer already is would never end.
    QCOMPARE(QProcess::execute("xdotool",
                               {"mousemove", "0", "0", "sleep", "0.1", "mousemove", "--sync", "--window",
                                QString::number(icon->winId()), "8", "8", "click", "--repeat",
                                QString::number(repeat), "--delay", "80", QString::number(button)}),
             0);
}

// Installed as a QDesktopServices URL handler. setUrlHandler calls `open` by name, so `open` must
// stay a slot; it keeps each URL as text, in arrival order.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void open(const QUrl &url) { urls.append(url.toString()); }
};

} // namespace

// init gives each case a fresh environment and a loaded, shown window. cleanup drops the window
// before the environment, so the window goes while its program folder still exists.
class TrayTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestEnvironment> env;
    TestPlayerWindow window;

private slots:
    // Fails rather than skips, so a missing tray shows up as a failure.
    void initTestCase() {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            QFAIL("no tray on this display: the test command starts trayer");
    }

    void init() {
        env = std::make_unique<TestEnvironment>();
        env->writeFile("Player.dll",
                       common::EncodeLine("One ==> http://127.0.0.1:9/one").toLatin1() + "\r\n\r\n");
        window.load(env->programFolder());
        window->Form_Load();
        window->move(0, 60);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        window.reset();
        env.reset();
    }

    // Clicking PicMin hides the window and shows the tray icon. Two left clicks 80 ms apart on the
    // icon bring the window back and hide the icon.
    void minimiseGoesToTheTrayAndADoubleClickComesBack() {
        QVERIFY(!window->Tray->isShown());
        QTest::mouseClick(window->PicMin, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(window->Tray->isShown());
        QTRY_VERIFY(TrayIconWindow());
        QTest::qWait(200); // docking settles

        ClickTrayIcon(1, 2);
        QTRY_VERIFY(window->isVisible());
        QVERIFY(!window->Tray->isShown());
    }

    // Button 3 opens RCPopup. Its entries are compared in order, with separators written as "-".
    // Close hides the icon and ends with code 0.
    void rightClickOpensTheMenuAndCloseEnds() {
        QTest::mouseClick(window->PicMin, Qt::LeftButton);
        QTRY_VERIFY(TrayIconWindow());
        QTest::qWait(200);
        ClickTrayIcon(3);
        QTRY_VERIFY(window->RCPopup->isVisible());
        QStringList captions;
        for (QAction *item : window->RCPopup->actions())
            captions.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(captions, (QStringList{"Open", "Stop", "Sleep Timer", "Alarm", "-", "Close"}));

        window->RCPopup->hide();
        window->mnuClose->trigger();
        QVERIFY(!window->Tray->isShown());
        QCOMPARE(env->endedWith, std::optional<int>(0));
    }

    // In the last row, 40 characters of name are cut to 27. With the 36-character "… is Playing :
    // " prefix, CutToTipField keeps 63 characters in all.
    void tooltipNamesThePlayingStationWithinItsField_data() {
        using ModSysTray::Activity;
        QTest::addColumn<Activity>("activity");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        QTest::newRow("stopped") << Activity::Stopped << "Jazz"
                                 << "Ravelto's Online Radio";
        QTest::newRow("playing") << Activity::Playing << "Jazz"
                                 << "Ravelto's Online Radio is Playing : Jazz";
        QTest::newRow("paused") << Activity::Paused << "Jazz"
                                << "Ravelto's Online Radio is Paused : Jazz";
        QTest::newRow("cut to the field")
            << Activity::Playing << QString(40, 'x') << "Ravelto's Online Radio is Playing : " + QString(27, 'x');
    }
    // Calls the tip functions directly, so this case needs neither the tray nor a click.
    void tooltipNamesThePlayingStationWithinItsField() {
        QFETCH(ModSysTray::Activity, activity);
        QFETCH(QString, name);
        QFETCH(QString, tip);
        QCOMPARE(platform::tray::CutToTipField(ModSysTray::TrayTip(activity, name)), tip);
    }

    // https and mailto go to the recorder. The four labels must open four different addresses, the
    // first of them a mail address.
    void linksGoToTheDesktop() {
        // The desktop's handlers for web and mail addresses, replaced by a recorder.
        LinkRecorder opened;
        QDesktopServices::setUrlHandler("https", &opened, "open");
        QDesktopServices::setUrlHandler("mailto", &opened, "open");
        window->BuildAboutPanel();
        window->BuildSettingsPanel();
        for (QLabel *link : {window->ImgMail, window->ImgURL, window->ImgFAQ, window->ImgMoreSkins})
            emit link->linkActivated(QStringLiteral("ignored: the label's own target is opened"));
        // Unset before the checks, because a failing QCOMPARE returns at once and would leave the
        // recorder installed.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        QCOMPARE(opened.urls.size(), 4);
        QVERIFY(opened.urls[0].startsWith("mailto:"));
        QCOMPARE(QSet<QString>(opened.urls.begin(), opened.urls.end()).size(), 4);
    }

    // xdotool presses on the background, moves 40 right and 25 down with --sync, and releases. The
    // window must have moved by exactly that offset.
    void backgroundDragMovesTheWindow() {
        const QPoint start = window->pos();
        // On the faceplate inside the outline, where no element is.
        const QPoint grab = window->mapToGlobal(QPoint(60, 200));
        QCOMPARE(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(grab.x()),
                                               QString::number(grab.y()), "mousedown", "1", "mousemove",
                                               "--sync", QString::number(grab.x() + 40),
                                               QString::number(grab.y() + 25), "mouseup", "1"}),
                 0);
        QTRY_COMPARE(window->pos(), start + QPoint(40, 25));
    }
};

QTEST_MAIN(TrayTest)
#include "tst_tray.moc"
