#include "platform/media/vlc-audio-filters.h"

#include <vlc/libvlc_version.h>
#include <vlc/vlc.h>
#include <vlc_common.h>
#include <vlc_variables.h>

#include <QLibrary>
#include <cstring>
#include <optional>

static_assert(LIBVLC_VERSION_MAJOR == 3, "a libVLC 3 player is a libVLC object; later ones differ");

namespace platform::media {

namespace {

// libVLC's core, bound by name when first used: libVLC has loaded it by then, and the program does not
// carry it from its start (see vlc-library.cpp).
struct VlcCore {
    decltype(&::var_SetChecked) setChecked = nullptr;
    decltype(&::vlc_list_children) listChildren = nullptr;
    decltype(&::vlc_list_release) listRelease = nullptr;
};

std::optional<VlcCore> LoadCore() {
    QLibrary file(QStringLiteral("vlccore"), 9);
    if (!file.load())
        return std::nullopt;
    VlcCore core;
    core.setChecked = reinterpret_cast<decltype(core.setChecked)>(file.resolve("var_SetChecked"));
    core.listChildren = reinterpret_cast<decltype(core.listChildren)>(file.resolve("vlc_list_children"));
    core.listRelease = reinterpret_cast<decltype(core.listRelease)>(file.resolve("vlc_list_release"));
    if (core.setChecked == nullptr || core.listChildren == nullptr || core.listRelease == nullptr)
        return std::nullopt;
    return core;
}

const VlcCore *Core() {
    static const std::optional<VlcCore> core = LoadCore();
    return core ? &*core : nullptr;
}

} // namespace

void SetAudioFilters(libvlc_media_player_t *player, const char *chain) {
    const VlcCore *core = Core();
    if (core == nullptr)
        return; // the equalizer alone, as libVLC sets it
    vlc_value_t value;
    value.psz_string = const_cast<char *>(chain);
    // In libVLC 3 the player is an object of libVLC's core, its audio output one of its children.
    auto *object = reinterpret_cast<vlc_object_t *>(player);
    core->setChecked(object, "audio-filter", VLC_VAR_STRING, value);
    vlc_list_t *children = core->listChildren(object);
    for (int index = 0; index < children->i_count; ++index) {
        auto *child = static_cast<vlc_object_t *>(children->p_values[index].p_address);
        if (std::strcmp(child->obj.object_type, "audio output") == 0)
            core->setChecked(child, "audio-filter", VLC_VAR_STRING, value);
    }
    core->listRelease(children);
}

} // namespace platform::media
