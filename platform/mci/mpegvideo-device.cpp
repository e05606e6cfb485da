#include "platform/mci/mpegvideo-device.h"

#include "platform/mci/mci-errors.h"
#include "platform/media/vlc-engine.h"

#include <vlc/vlc.h>

#include <QFile>
#include <QFileInfo>

namespace platform::mci {

MpegVideoDevice::MpegVideoDevice() = default;

MpegVideoDevice::~MpegVideoDevice() {
    if (m_player != nullptr)
        libvlc_media_player_release(m_player); // stops playing
}

int MpegVideoDevice::open(const QString &element) {
    const QFileInfo file(element);
    if (!file.isFile())
        return MCIERR_FILE_NOT_FOUND;
    m_engine = media::SharedEngine();
    if (m_engine == nullptr)
        return MCIERR_CANNOT_LOAD_DRIVER;
    libvlc_media_t *media =
        libvlc_media_new_path(m_engine.get(), QFile::encodeName(file.absoluteFilePath()).constData());
    if (media == nullptr)
        return MCIERR_CANNOT_LOAD_DRIVER;
    // A video clip would otherwise open a window of libVLC's own.
    libvlc_media_add_option(media, ":no-video");
    m_player = libvlc_media_player_new_from_media(media);
    libvlc_media_release(media);
    return m_player != nullptr ? MMSYSERR_NOERROR : MCIERR_CANNOT_LOAD_DRIVER;
}

int MpegVideoDevice::command(const Command &command, QString *) {
    if (command.verb == QLatin1String("play"))
        return play(command.arguments);
    if (command.verb == QLatin1String("setaudio"))
        return setAudio(command.arguments);
    return MCIERR_UNRECOGNIZED_COMMAND;
}

int MpegVideoDevice::play(const QStringList &arguments) {
    const bool repeat = arguments.size() == 1 && arguments[0].compare(QLatin1String("repeat"), Qt::CaseInsensitive) == 0;
    if (!arguments.isEmpty() && !repeat)
        return MCIERR_UNRECOGNIZED_KEYWORD;
    if (repeat) {
        // Read at the next start: the clip begins again at its end until the device is closed.
        libvlc_media_t *media = libvlc_media_player_get_media(m_player);
        libvlc_media_add_option(media, ":input-repeat=65535");
        libvlc_media_release(media);
    }
    // After the end libVLC starts a played item afresh; while it plays, play changes nothing.
    if (libvlc_media_player_is_playing(m_player) == 0)
        libvlc_media_player_play(m_player);
    return MMSYSERR_NOERROR;
}

int MpegVideoDevice::setAudio(const QStringList &arguments) {
    bool number = false;
    const int volume = arguments.value(2).toInt(&number);
    if (arguments.size() != 3 || arguments[0].compare(QLatin1String("volume"), Qt::CaseInsensitive) != 0 ||
        arguments[1].compare(QLatin1String("to"), Qt::CaseInsensitive) != 0)
        return MCIERR_UNRECOGNIZED_KEYWORD;
    if (!number || volume < 0 || volume > 1000)
        return MCIERR_OUTOFRANGE;
    // Before the first play there is no audio output to take the volume: one is made for it, or the
    // clip would start at full volume.
    if (libvlc_audio_set_volume(m_player, (volume + 5) / 10) == 0)
        return MMSYSERR_NOERROR;
    for (const char *output : {"pulse", "alsa"})
        if (libvlc_audio_output_set(m_player, output) == 0 && libvlc_audio_set_volume(m_player, (volume + 5) / 10) == 0)
            return MMSYSERR_NOERROR;
    return MCIERR_CANNOT_LOAD_DRIVER;
}

} // namespace platform::mci
