// Helper of tst_media_engine_missing: reports, on one line, whether the media engine starts, found out
// in the background as the player does at start-up, and whether a media player control opens an
// address.

#include "platform/media/media-player-control.h"
#include "platform/media/vlc-engine.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    platform::media::CheckEngineInBackground();
    platform::media::MediaPlayerControl control;
    std::printf("%s ", platform::media::MediaPlayerControl::engineAvailable() ? "available" : "unavailable");
    try {
        control.setURL(QStringLiteral("file:///dev/null"));
        std::printf("opened\n");
    } catch (const platform::media::EngineUnavailable &) {
        std::printf("refused\n");
    }
    return 0;
}
