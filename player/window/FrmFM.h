#pragma once
// The player's main window: frameless, its picture and outline from the skin, the station list with
// its arrows and counter, the display area, the news strip and the button row. Element names are the
// window's own; positions are designed in twips (15 to a pixel).

#include <QIcon>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/station-file.h"
#include "player/session/listening-session.h"
#include "player/window/window-drag.h"

class PictureBox;
class QCheckBox;
class QLineEdit;
class QLabel;
class QFrame;
class QRadioButton;
class QTimer;
class QMenu;
class QShortcut;
class QAction;
class CSocket;
class DisplayArea;
namespace schedules {
class ScheduleDialog;
}
namespace directory {
class FindDialog;
}
namespace platform::tray {
class TrayIcon;
}
namespace skins {
enum class Element;
}
namespace common {
class FolderEntries;
}
namespace platform::media {
class MediaPlayerControl;
}
namespace platform::http {
class Fetch;
}
namespace now_playing {
class NowPlayingLine;
class SongHistoryDialog;
} // namespace now_playing
namespace sound {
class SoundDialog;
}

class FrmFM : public QWidget {
    Q_OBJECT
public:
    // The help line at rest.
    static inline const QString kCreditCaption = QStringLiteral("DEVELOPED BY :- TUNELARK");

    // `programFolder` is the folder of the executable, without a trailing separator. The window shows
    // `session`, which outlives it.
    FrmFM(const QString &programFolder, session::ListeningSession &session, QWidget *parent = nullptr);
    ~FrmFM() override;

    // The load sequence: install folder, skin, companion-file check, stations, news, first station,
    // recording rate. Ends the program when a companion file is missing.
    void Form_Load();

    // Replaces the list with the stations of Player.dll, when that file exists.
    void LoadStations();
    // Loads the built-in stations, with a message, when the list holds none.
    void LoadDefaultStations();

    const QString &programFolder() const { return m_programFolder; }

    // What the player is doing: the station that plays, its title, the reconnect, a song recording,
    // the desktop's controls. The window's handlers call it and show what it says.
    session::ListeningSession &Session;

    // Elements of the window.
    PictureBox *BackPic;
    PictureBox *PicMin;
    PictureBox *PicClose;
    PictureBox *PicMess;
    QFrame *PicHolder;
    // The media player control inside PicHolder.
    platform::media::MediaPlayerControl *WM;
    QFrame *PicNews;
    // The help line: the credit caption at rest (a click opens the developers' page), a button's help
    // text while the pointer rests on it, the recording's messages.
    PictureBox *LblMessage;
    PictureBox *PicUp;
    QFrame *PicLists;
    QListWidget *LstStations;
    PictureBox *PicDown;
    QFrame *PicCount;
    QLabel *LblCnt;
    PictureBox *PicPlay;
    PictureBox *PicStop;
    PictureBox *PicRecord;
    PictureBox *PicRecordStop;
    PictureBox *PicSettings;
    PictureBox *PicAdvanceRec;
    PictureBox *PicAbout;
    // The settings panel with its close button. What it holds inside is built when it first shows
    // (BuildSettingsPanel) and null before: the rate options, the recording mode, the news choice and
    // address, the skin list.
    PictureBox *PicSettingsBox;
    PictureBox *PicOK;
    std::array<QRadioButton *, 8> OptSampleRate{};
    // The recording mode: the sound card (the default), or the station's own stream one file per song.
    QRadioButton *OptRecordCard = nullptr;
    QRadioButton *OptRecordSongs = nullptr;
    QCheckBox *ChkNews = nullptr;
    // The About panel with its close button; its credits and links are built when it first shows
    // (BuildAboutPanel) and null before.
    PictureBox *PicAboutMe;
    PictureBox *PicCloseW;
    QLabel *LblName = nullptr, *LblDesig = nullptr, *LblDesigned = nullptr, *LblAdd = nullptr,
           *LblEmail = nullptr, *LblURL = nullptr, *LblFaq = nullptr;
    QLabel *ImgMail = nullptr, *ImgURL = nullptr, *ImgFAQ = nullptr;
    // On the settings panel: the link to further skins, the headings and the message, the line between
    // the halves and the list of skins.
    QLabel *ImgMoreSkins = nullptr;
    QLabel *LblRecSetting = nullptr, *LblRecMsg = nullptr, *LblSkinHead = nullptr;
    QFrame *LnVert = nullptr;
    QListWidget *LstSkins = nullptr;
    // Build what the panels hold, once: their first showing does, and whoever reaches into them
    // before. A start builds neither: their text boxes, lists and options cost more than the window.
    void BuildSettingsPanel();
    void BuildAboutPanel();
    // The rollover twins: hidden holders of the buttons' images under the pointer; PicTemp holds the
    // picture a swap takes out.
    PictureBox *PicPlayRoll, *PicStopRoll, *PicRecordRoll, *PicRecordStopRoll, *PicSettingsRoll,
        *PicAdvanceRecRoll, *PicAboutRoll, *PicUpRoll, *PicDownRoll, *PicCloseRoll, *PicMinRoll, *PicOKRoll,
        *PicCloseWRoll;
    PictureBox *PicTemp;

    // The tray icon and its menu: Open, Stop, separator, Close.
    platform::tray::TrayIcon *Tray;
    QMenu *RCPopup;
    QAction *mnuShow, *MnuPause, *mnusep, *mnuClose;
    // The View menu over the video: Video Size (200%, Full Screen), Volume Control (Show/Hide), Song
    // History, Song Notifications (on or off).
    QMenu *mnuView, *MnuSize, *mnuVolumeCtrl;
    QAction *mnu200, *mnuFull, *mnuShowVol, *mnuHistory, *mnuNotify;
    // The display area while a station plays without a picture (FrmFM-display.cpp): the station's
    // name, its title, the skin's picture and its state; shown above the media control.
    DisplayArea *Display;
    static inline const QString kConnecting = QStringLiteral("Connecting…");
    static inline const QString kPaused = QStringLiteral("Paused");
    void ShowDisplayArea();
    // The title the station sends, across the top of the display area while it sends one; every
    // title heard goes into the session's song history, which the View menu shows.
    now_playing::NowPlayingLine *LblNowPlaying;
    now_playing::SongHistoryDialog *HistoryWindow = nullptr;
    // The Sound window (FrmFM-sound.cpp), made when first asked for.
    QAction *mnuSound;
    sound::SoundDialog *SoundWindow = nullptr;
    void CreateSound();
    void mnuSound_Click();
    // With Song Notifications on, the session shows a new title heard while the window is hidden or
    // minimised as a desktop notification; the choice is kept as [NowPlaying] Notify ("1" or "0", off
    // when unset).
    void WM_NowPlayingChange();
    void mnuHistory_Click();
    void mnuNotify_Click();
    // Habits (FrmFM-habits.cpp): the View menu's Play Last Station at Start and Start in Tray; the
    // station played last is selected when the window loads. ShowAtStart shows the first window
    // of the run (or puts it in the tray, as when started minimised); PlayAtStart then plays when asked to.
    QAction *mnuPlayAtStart, *mnuStartInTray;
    // View, "Find Stations…": the directory's search, Play and Add.
    QAction *mnuFind;
    directory::FindDialog *FindWindow = nullptr;
    void mnuFind_Click();
    void ShowAtStart(bool minimised = false);
    // View, "Scheduled Recordings…" (FrmFM-schedules.cpp): the schedule list with the stations of the
    // list offered. While no user manager runs the schedules' timers, the session carries them out and
    // the window says so once.
    QAction *mnuSchedules;
    schedules::ScheduleDialog *SchedulesWindow = nullptr;
    void CreateSchedules();
    void mnuSchedules_Click();
    void PlayAtStart();
    // Staying on air: while the session tries a dropped station again, "Reconnecting…" shows in the
    // display area, in the help line (unless the news ticker runs there) and the tooltip, with no
    // message; one unavailable message when it gives up. Play, Stop and the tray's Stop end the retries.
    static inline const QString &kReconnecting = session::ListeningSession::kReconnecting;
    bool Reconnecting() const { return Session.Reconnecting(); }
    void Session_ReconnectingChange();
    // The desktop's media controls (MPRIS) are the session's: Play and Pause/Stop act as the Play and
    // Stop buttons, Next and Previous play the neighbouring station of the list (round the ends).

    // Time shift of a station its buffer holds (FrmFM-time-shift.cpp; its keys in FrmFM-keyboard.cpp):
    // Space pauses and goes on (and stops and plays a station that cannot be time-shifted), Ctrl+Left
    // and Ctrl+Right go 30 s back and forward, Ctrl+End to live. While it can be time-shifted, the
    // tray menu offers the same between Stop and Close: Pause (Play while paused), Back 30 s, Forward
    // 30 s, Live. The display area shows "Paused", or how far behind live the station is heard
    // ("−1:20"); a buffer that cannot be kept on disk is told once. The View menu's "Time Shift" holds
    // the same items at all times (the way to them without a tray) and how far back the buffer
    // reaches: 30 minutes, 1, 2 or 4 hours.
    QAction *mnuTimeShiftSep, *mnuTimeShiftPause, *mnuBack30, *mnuForward30, *mnuLive;
    QMenu *mnuTimeShift;
    static constexpr qint64 kTimeShiftStepMs = 30000;
    // "−m:ss" (with the minus sign U+2212), "−h:mm:ss" from an hour on.
    static QString BehindLiveText(qint64 milliseconds);

    // The sleep timer (FrmFM-sleep-timer.cpp), the session's: "Sleep Timer" in the View menu (over the
    // display area) and the tray menu offers 15, 30, 45, 60 and 90 minutes, "At a Time…" and
    // "Cancel Sleep Timer". The time left shows in the display area and the tray's tooltip. At its end
    // the player stops as Stop does; a running recording is saved without asking to listen to it.
    QMenu *mnuSleep;
    QAction *mnuSleepAt, *mnuSleepCancel;
    void mnuSleepAt_Click();
    void Session_SleepEnded();

    // The alarms (FrmFM-alarm.cpp), the session's: "Alarm" in the View menu and the tray menu offers
    // "Alarms…" (the alarm dialog), "Snooze 9 Minutes" and "Stop Alarm", which S and Esc also do
    // while an alarm sounds. The display area shows the alarm, or why the chime sounds in place of
    // its station.
    QMenu *mnuAlarm;
    QAction *mnuAlarms, *mnuSnooze, *mnuStopAlarm;
    void mnuAlarms_Click();
    void PlayAlarmStation(const QString &name, const QString &address);
    // What the display area says of the alarm at work (empty while none is), in the place of the
    // station's name; below it the station, or why the chime sounds in its place.
    QString AlarmHeading() const;

    // "RecordStarted" while a recording runs.
    QString Tag;
    static inline const QString kRecordStarted = QStringLiteral("RecordStarted");
    // Flickers the icon every 200 ms while a station plays: frames 0–4 (each read when first shown), still
    // icon 6.
    QTimer *TmrFlash;
    std::array<QIcon, 7> Flash;

    // Repeats a held arrow button every 100 ms; its tag holds the direction, "Up" or "Down".
    QTimer *TmrList;
    QString TmrListTag;

    // Stream addresses; entry i belongs to list entry i.
    QStringList StationURLs;

    // The news ticker: LblNews slides the pieces of the headline page over the news strip, in the
    // place of LblMessage, one pixel every 23 ms; after the last piece the page is fetched again.
    QLabel *LblNews;
    QTimer *TmrNewsSlide;
    // On the settings panel, beside ChkNews: "Show Indian News Headlines"; a click toggles the box.
    PictureBox *LblShowNews = nullptr;
    // The socket of the headline fetch; a new one for each news start.
    CSocket *Winsock1 = nullptr;
    QString NewsHost, NewsPath, NewsText;
    QByteArray NewsData; // the page as it arrives, read as text once it is whole
    QStringList NewsItems;
    qsizetype NewsIndex = 0; // wide enough for every piece of the largest page
    // A fetch that has not finished by then is given up (TUNELARK_NEWS_TIMEOUT_MS for tests), and so is
    // a page larger than kLargestHeadlinePage.
    static constexpr int kHeadlineFetchLimitMs = 30000;
    static constexpr qsizetype kLargestHeadlinePage = 1 << 20;

    // The headline address: a public feed of Indian headlines, replaced by "News"/"URL" when set, and
    // by TUNELARK_NEWS_URL (tests). An https:// address is fetched by the platform's HTTPS download
    // within the same limits, an http:// one over Winsock1.
    static QString HeadlineUrl();
    static QString StoredHeadlineUrl();
    platform::http::Fetch *m_headlineFetch = nullptr;
    void FetchHeadlinesOverTls(const QString &url);
    // On the settings panel under ChkNews: the headline address, stored by the Close button when it is
    // an http or https address.
    QLineEdit *TxtNewsUrl = nullptr;
    void SaveHeadlineUrl();
    // Starts the news as a window load does: a new socket and a fetch with the ticker shown when the
    // setting "News"/"Show" is "1", the ticker off otherwise.
    void StartNews();
    // Starts a fetch of the headline page, unless one is still under way.
    void GetHeadlines();
    void ParseHeadlines();
    void ShowHeadlines();
    void NoHeadlines();
    void TmrNewsSlide_Timer();
    void LblShowNews_Click();
    void Winsock1_OnConnect();
    void Winsock1_OnDataArrival(int bytesTotal);
    void Winsock1_OnClose();
    void Winsock1_OnError();
    // The ticker's text as stored ("&&" for a literal "&"); the label shows it with DisplayedCaption.
    QString NewsCaption() const { return m_newsCaption; }

    // Handlers.
    void LstStations_Click();
    void PicDown_MouseDown();
    void PicDown_MouseUp();
    void PicUp_MouseDown();
    void PicUp_MouseUp();
    void TmrList_Timer();
    void PicClose_Click();
    void PicMin_Click();
    void PicAbout_Click();
    void PicCloseW_Click();
    void mnuShow_Click();
    void mnuClose_Click();
    // A request from outside to end (a logout, `kill`): the player ends as its Close does, without
    // asking whether to listen to the new recording, a question no one is there to answer.
    void EndOnRequest();
    void mnuShowVol_Click();
    void mnu200_Click();
    void mnuFull_Click();

    void PicPlay_Click();
    // Plays a station that need not be in the list, as Play does.
    void PlayUnlisted(const common::Station &station);
    // Opened from the desktop (FrmFM-open.cpp): `Tunelark FILE-OR-ADDRESS`, or what a copy started
    // later hands over. Each item is a playlist file (M3U, PLS, XSPF, ASX) or a station's address; the
    // window comes to the front and plays the first entry that plays, as a station not in the list.
    // An item that is neither is told in one message, and changes nothing else.
    void OpenFromDesktop(const QStringList &items);
    void PicStop_Click();
    void MnuPause_Click();
    void WM_StatusChange();
    void WM_MouseDown(int button);
    void TmrFlash_Timer();
    void LstStations_DblClick();
    // Plays the clip Process.dll through the multimedia command strings; every result is ignored.
    void PlayName();
    // Sets the control's height from "VolumeControl"/"Show": the volume bar shows at 2100 twips.
    void GetVolumeControlSettings();

    // True while the media player control plays.
    bool IsPlaying() const;

    // Skins: fills LstSkins ("Spider Man" first, then one entry per folder of Skins) and loads the
    // current skin onto the designed window: its colours, images and layout.
    void GetAvailableSkins();
    void LoadSkin(const QString &name);
    // Moves the main elements to the ten layout fields (twips); the rest follow them.
    void AdjustPosition(const QStringList &field);

    // The settings panel: the Settings button shows and hides it; its close button saves the rate,
    // the news choice and the skin, and asks for the window to be reloaded (ReloadRequested), which
    // is how they take effect. A running recording is finished first.
    void PicSettings_Click();
    void PicOK_Click();

    // The help line at rest: the credit caption, the custom pointer and the link's tooltip.
    void ShowCreditCaption();
    void LblMessage_Click();

    // Recording: Record starts it in the mode chosen on the settings panel (in the sound-card mode it
    // returns only when the recording has been stopped and converted); Stop Recording (or Stop, or
    // closing the player) stops it. The sound card's becomes "Recorded_ddmmyyhhmmss.mp3" beside the
    // program, or in the music folder when the program folder is not writable, or is kept as a WAVE
    // file when it cannot be converted.
    void PicRecord_Click();
    void PicRecordStop_Click();
    // Starts the advanced recorder Encoder.dll.
    void PicAdvanceRec_Click();
    // Stops, saves and converts a running recording; nothing when none runs.
    void FinishRecording();
    // Recordings left unsaved when the program last ended abruptly (a crash, a power cut): each is
    // kept as "Recorded_ddmmyyhhmmss.wav" of when it started, where recordings go, and the listener
    // is told where.
    void KeepInterruptedRecordings();

signals:
    // The settings were saved: the window is to be unloaded and loaded afresh.
    void ReloadRequested();

protected:
    // The frameless window is dragged by its background.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // However it is minimised, the window goes to the tray.
    void changeEvent(QEvent *event) override;
    // Closing the window closes the player, finishing a running recording first.
    void closeEvent(QCloseEvent *event) override;
    // The session tells titles as notifications while the listener does not see the window.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void CreateElements();
    static QFont PanelFont();
    // The settings panel's link to more skins, in a skin's text colour.
    void SetMoreSkinsColour(const QColor &colour);
    void CreateSettingsPanelElements();
    void CreateMoreSkinsLink();
    // A label's link opens `target` through the desktop; the label takes clicks on its text only.
    void MakeLink(QLabel *label, const char *target);
    void CreateRolloverTwins();
    void CreateAboutPanel();
    // What the settings panel shows, held apart from its elements so that loading and saving the
    // settings need none of them: the choices as loaded, and once the panel is built, as the listener
    // sets them there.
    struct PanelChoices {
        int rate = -1;      // the rate option checked; -1 for none
        bool songs = false; // recording the station's songs rather than the sound card
        bool news = false;
        QString newsUrl;
        QStringList skins; // the skin list: the built-in skin, then one entry per skin folder
        int skin = -1;     // the row chosen in it (current and selected); -1 for none
    };
    PanelChoices m_choices;
    bool SettingsPanelBuilt() const { return ChkNews != nullptr; }
    // Each sets a choice, and the panel's element when it is built.
    void ChooseRate(int index);
    void ChooseRecordMode(bool songs);
    void ChooseNews(bool on);
    void ShowNewsUrl(const QString &url);
    void ListSkins(const QStringList &names); // nothing chosen
    void ChooseSkin(int row);
    // The panel's elements report the listener's changes into the choices.
    void FollowPanelChoices();
    // The rate chosen on the panel, if any, becomes the recording's.
    void TakeRateChoice();
    // The colours of a skin, once one is loaded; the panels take them when they are built.
    std::optional<std::pair<QColor, QColor>> m_skinColours;
    void ColourSettingsPanel();
    void ColourAboutPanel();
    void CreateMenus();
    void CreateMediaControl();
    void CreateNowPlaying();
    void CreateDisplayArea();
    void CreateHabits();
    // Play's steps before and after it knows the station's address.
    void PrepareToPlay();
    void StartStation(const QString &address, const QString &name);
    // Find Stations (FrmFM-find.cpp): the directory's search; its Add merges into the list.
    void CreateFind();
    int AddFoundStations(const common::StationList &found);
    void CreateKeyboard();
    void CreateTimeShift();
    void CreateTimeShiftMenu();
    void CreateSleepTimer();
    void CreateAlarm();
    void ShowAlarm();
    QShortcut *m_snoozeKey = nullptr, *m_stopAlarmKey = nullptr;
    // The tray menu's time-shift items, there while the station can be time-shifted.
    void ShowTimeShiftItems();
    // Ctrl+C: "station — title" of what plays (the station alone while it sends no title).
    void CopyWhatPlays();
    // The row of the station played last, 0 when it is not in the list.
    int LastStationIndex() const;
    void RememberStation(const QString &address);
    QString DisplayState() const;
    // Shows the display area again every second while what it says changes by itself.
    QTimer *m_displayPoll = nullptr;
    // The station's logo while it has one.
    QPixmap m_logo;
    void FollowSession();
    void CreateDesktopControls();
    void CreateOpen();
    // Plays the next entry opened from the desktop (the first, or the one after an entry that failed to
    // open); false when none is left.
    bool PlayNextOpened();
    common::StationList m_opened;
    qsizetype m_openedNext = 0;
    session::ListeningSession::Ticket m_openedTicket = 0;
    // Plays the selected station, the first when none is selected; nothing with an empty list.
    void PlayFromDesktop();
    // Plays the station `step` places from the selected one, round the ends of the list.
    void PlayNeighbour(int step);
    void ShowStationUnavailable();
    void CreateRecording();
    void ApplySkinColours(const QColor &back, const QColor &fore);
    void LoadSkinImages(const common::FolderEntries &skinFiles);
    // The elements the layout places, by their place in it.
    std::vector<std::pair<skins::Element, QWidget *>> LayoutElements() const;
    void CreateNews();
    void CreateSettingsPanel();
    void CreateRollover();
    void SetNewsCaption(const QString &caption);
    // Releases the fetch's socket and starts over with a new one: the next fetch starts afresh.
    void AbandonFetch();
    // What the running recording is doing, in the help line, painted at once.
    void ShowRecordingProgress();
    // The recording ended: the buttons, the help line and ticker back at rest, and what it made told
    // in the mode it was made in.
    void RecordingEnded(const QString &error, const QStringList &madeIn);
    void TellCardRecordingMade(const QString &error, const QStringList &madeIn);
    void ShowRestingHelpLine();
    // Moves the stream into the enlarged view until it closes.
    void OpenBigView(const QString &mode);
    // Hides the window and shows the tray icon; without a notification area, minimises the window.
    void GoToTray();
    // Without a notification area, the tray menu's Stop and Close are in the View menu too.
    void OfferTrayItemsWithoutTray();
    // Ends the program: closes the window (and with it the media player) first.
    void Unload();
    void ConnectHandlers();
    void StartListRepeat(const QString &direction);
    // Sets the list index as the list does: an index outside −1…count−1 is refused.
    void SetListIndex(int index);

    QString m_programFolder;
    WindowDrag m_drag;
    QString m_newsCaption;
    // Set when the settings were saved during a recording: the reload waits until Record returns.
    bool m_reloadAfterRecording = false;
    // Set by EndOnRequest: a recording finished on the way out tells only what went wrong.
    bool m_endingOnRequest = false;
    // Set when the sleep timer stopped a running recording: its end tells only what went wrong.
    bool m_quietRecordingEnd = false;
    // The mode the running (or last) recording was started in.
    bool m_recordingSongs = false;
    // Recording the station's songs (FrmFM-song-recording.cpp): the mode's choice on the settings
    // panel, stored as Record/Mode ("Card" or "Songs"); Record and Stop Recording in that mode.
    void CreateRecordModeChoice(const QColor &back, const QColor &fore);
    void RestoreRecordMode();
    void SaveRecordMode();
    void StartSongRecording();
    void TellSongsMade(const QString &error, const QStringList &madeIn);
    QTimer *m_songProgress = nullptr;
    QTimer *m_fetchLimit = nullptr;
};
