#include "platform/media/vlc-audio-filters.h"

#include <vlc/libvlc_version.h>
#include <vlc/vlc.h>
#include <vlc_common.h>
#include <vlc_variables.h>

#include <cstring>

static_assert(LIBVLC_VERSION_MAJOR == 3, "a libVLC 3 player is a libVLC object; later ones differ");

namespace platform::media {

void SetAudioFilters(libvlc_media_player_t *player, const char *chain) {
    // In libVLC 3 the player is an object of libVLC's core, its audio output one of its children.
    auto *object = reinterpret_cast<vlc_object_t *>(player);
    var_SetString(object, "audio-filter", chain);
    vlc_list_t *children = vlc_list_children(object);
    for (int index = 0; index < children->i_count; ++index) {
        auto *child = static_cast<vlc_object_t *>(children->p_values[index].p_address);
        if (std::strcmp(child->obj.object_type, "audio output") == 0)
            var_SetString(child, "audio-filter", chain);
    }
    vlc_list_release(children);
}

} // namespace platform::media
