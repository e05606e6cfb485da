// The display area while a station plays without a picture: its name, its title, the skin's picture
// and what it is doing (how far behind live it is heard, when the listener went back; the sleep
// timer's time left), in the skin's colours, above the media control.

#include "platform/media/media-player-control.h"
#include "player/window/FrmFM.h"
#include "player/window/display-area.h"
#include "player/window/picture-box.h"

#include <QTimer>

using platform::media::MediaPlayer;

void FrmFM::CreateDisplayArea() {
    Display = new DisplayArea(PicHolder, WM);
    Display->setFont(PanelFont());
    Display->raise();
    // libVLC knows the rate a stream does not state only once it has measured it for a while; the
    // time behind live moves while the stream that plays is not the one the station sends.
    m_displayPoll = new QTimer(this);
    m_displayPoll->setInterval(1000);
    connect(m_displayPoll, &QTimer::timeout, this, [this] { ShowDisplayArea(); });
    connect(WM, &platform::media::MediaPlayerControl::StatusChange, this, [this] { ShowDisplayArea(); });
    connect(&Session.Media(), &MediaPlayer::VideoChange, this, [this] { ShowDisplayArea(); });
    // The View menu opens over the display area as over the media control.
    connect(Display, &DisplayArea::MouseDown, this, [this](int button) { WM_MouseDown(button); });
    connect(&Session, &session::ListeningSession::ReconnectingChange, this, [this] { ShowDisplayArea(); });
    connect(&Session, &session::ListeningSession::TimeShiftChange, this, [this] { ShowDisplayArea(); });
    connect(&Session, &session::ListeningSession::LogoChange, this, [this] {
        m_logo = Session.LogoPath().isEmpty() ? QPixmap() : QPixmap(Session.LogoPath());
        ShowDisplayArea();
    });
}

QString FrmFM::DisplayState() const {
    if (Reconnecting())
        return kReconnecting;
    switch (WM->playState()) {
    case MediaPlayer::Playing:
        return Session.BehindLive() ? BehindLiveText(Session.BehindLiveMs())
                                    : Session.Media().audioFormat().text();
    case MediaPlayer::Transitioning:
    case MediaPlayer::Buffering:
    case MediaPlayer::Waiting:
        // A jump within the buffer connects to nothing.
        return Session.BehindLive() ? BehindLiveText(Session.BehindLiveMs()) : kConnecting;
    case MediaPlayer::Paused:
        return kPaused;
    default:
        return {};
    }
}

void FrmFM::ShowDisplayArea() {
    // The welcome picture shows while nothing was played; a picture from the station shows itself.
    // An alarm at work shows even when its station is not playing: the welcome picture would cover it.
    const QString alarm = AlarmHeading();
    if (!alarm.isEmpty())
        PicMess->hide();
    Display->setVisible((PicMess->isHidden() || !alarm.isEmpty()) && Session.Media().videoSize().isEmpty());
    Display->setPicture(m_logo.isNull() ? PicMess->picture() : m_logo);
    // A station played from the directory's search is not in the list until it is added.
    const bool listed = Session.CurrentStationName.isEmpty() || StationURLs.contains(WM->URL());
    Display->setStation(listed ? Session.CurrentStationName
                               : Session.CurrentStationName + QStringLiteral(" (not in your list)"));
    const QString state = DisplayState();
    const QString sleep = Session.Sleep().remainingText();
    if (!alarm.isEmpty()) {
        const radioclock::AlarmClock &alarms = Session.Alarms();
        Display->setStation(alarm);
        Display->setState(alarms.chiming() ? alarms.chimeReason() : alarms.active().station);
    } else {
        Display->setState(sleep.isEmpty() || state.isEmpty() ? state : state + QStringLiteral(" · ") + sleep);
    }
    const bool changing =
        WM->playState() == MediaPlayer::Playing && (Session.BehindLive() || !state.contains(u'·'));
    if (changing && !m_displayPoll->isActive())
        m_displayPoll->start();
    else if (!changing)
        m_displayPoll->stop();
}
