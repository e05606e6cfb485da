#pragma once
// One output of the sound server, as libVLC lists it: its name (PulseAudio's sink name, which the
// player keeps) and the description the server shows to people.

#include <QString>

namespace platform::media {

struct OutputDevice {
    QString name;
    QString description;
};

} // namespace platform::media
