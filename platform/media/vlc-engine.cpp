#include "platform/media/vlc-engine.h"

#include "platform/media/vlc-access-guard.h"

#include <vlc/vlc.h>

#include <future>
#include <iterator>

namespace platform::media {

EngineUnavailable::EngineUnavailable()
    : std::runtime_error("libVLC, the media engine, cannot start: it or its plugins are missing") {}

namespace {

// Titles and messages over the video, libVLC's console messages and its statistics are not ours to show
// or keep. PulseAudio is preferred; libVLC falls back to another output where it is absent. Video is
// drawn with the X11 outputs, not OpenGL: on machines without a graphics driver (virtual machines, Xvfb)
// Mesa's software EGL crashes as libVLC sets it up, and a station's small picture needs no GPU. A live
// stream is resampled all the time it plays, by a hair, to keep pace with the station's clock: SoX's
// resampler does that at about half the CPU of libsamplerate, libVLC's first choice
// (bench/peer-radios.sh), and falls back to it when absent. The compressor, which evens out loudness when
// the listener asks for it (vlc-audio-filters.h), brings everything above -30 dB down towards it at
// 20:1 and then lifts the whole by 18 dB: a station mastered at -30 dBFS and one at -6 dBFS come out
// within 4 dB of each other, near -15 dBFS and -11 dBFS.
libvlc_instance_t *NewInstance() {
    const char *const arguments[] = {"--quiet",
                                     "--no-video-title-show",
                                     "--aout=pulse",
                                     "--network-caching=1000",
                                     "--gl=none",
                                     "--gles2=none",
                                     "--no-stats",
                                     "--no-osd",
                                     "--audio-resampler=soxr",
                                     "--compressor-threshold=-30",
                                     "--compressor-ratio=20",
                                     "--compressor-knee=1",
                                     "--compressor-makeup-gain=18"};
    return libvlc_new(static_cast<int>(std::size(arguments)), arguments);
}

// The answer's instance is not kept, so asking costs no memory afterwards. Any thread.
bool EngineStarts() {
    libvlc_instance_t *instance = NewInstance();
    if (instance == nullptr)
        return false;
    libvlc_release(instance);
    return true;
}

// The answer, found out once: what is installed does not change while the program runs.
std::shared_future<bool> &Check() {
    static std::shared_future<bool> check;
    return check;
}

} // namespace

std::shared_ptr<libvlc_instance_t> SharedEngine() {
    static std::weak_ptr<libvlc_instance_t> shared;
    if (std::shared_ptr<libvlc_instance_t> engine = shared.lock())
        return engine;
    libvlc_instance_t *instance = NewInstance();
    if (instance == nullptr)
        return nullptr;
    InstallAccessGuard(instance);
    std::shared_ptr<libvlc_instance_t> engine(instance, libvlc_release);
    shared = engine;
    return engine;
}

bool EngineAvailable() {
    if (!Check().valid())
        Check() = std::async(std::launch::deferred, EngineStarts).share();
    return Check().get();
}

void CheckEngineInBackground() {
    if (!Check().valid())
        Check() = std::async(std::launch::async, EngineStarts).share();
}

} // namespace platform::media
