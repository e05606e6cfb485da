// libVLC, loaded when the first instance is made (on the thread that checks whether the engine starts)
// rather than with the program: with it would come libvlccore and its own libraries, to load and bind
// at every start before the window shows. The functions the media layer calls are defined here with
// libVLC's names and declarations (the compiler holds each to libVLC's header) and go on to the
// library's own. Without the library, or without one of these functions in it, libvlc_new makes no
// instance, as when libVLC's plugins are missing: the player says that the media engine is missing.
//
// Threads: any; the first call loads the library, once.

#include <vlc/vlc.h>

#include <QLibrary>
#include <optional>
#include <type_traits>

namespace {

// Every function but libvlc_new: its name, its parameters as libVLC declares them, and their names.
// clang-format off
#define TUNELARK_VLC_FUNCTIONS(F)                                                                            \
    F(libvlc_audio_equalizer_get_amp_at_index,                                                               \
      (libvlc_equalizer_t *p_equalizer, unsigned u_band), (p_equalizer, u_band))                             \
    F(libvlc_audio_equalizer_get_band_count, (), ())                                                         \
    F(libvlc_audio_equalizer_get_band_frequency, (unsigned u_index), (u_index))                              \
    F(libvlc_audio_equalizer_get_preamp, (libvlc_equalizer_t *p_equalizer), (p_equalizer))                   \
    F(libvlc_audio_equalizer_get_preset_count, (), ())                                                       \
    F(libvlc_audio_equalizer_get_preset_name, (unsigned u_index), (u_index))                                 \
    F(libvlc_audio_equalizer_new, (), ())                                                                    \
    F(libvlc_audio_equalizer_new_from_preset, (unsigned u_index), (u_index))                                 \
    F(libvlc_audio_equalizer_release, (libvlc_equalizer_t *p_equalizer), (p_equalizer))                     \
    F(libvlc_audio_equalizer_set_amp_at_index,                                                               \
      (libvlc_equalizer_t *p_equalizer, float f_amp, unsigned u_band), (p_equalizer, f_amp, u_band))         \
    F(libvlc_audio_equalizer_set_preamp,                                                                     \
      (libvlc_equalizer_t *p_equalizer, float f_preamp), (p_equalizer, f_preamp))                            \
    F(libvlc_audio_get_track_count, (libvlc_media_player_t *p_mi), (p_mi))                                   \
    F(libvlc_audio_output_device_enum, (libvlc_media_player_t *mp), (mp))                                    \
    F(libvlc_audio_output_device_list_release, (libvlc_audio_output_device_t *p_list), (p_list))             \
    F(libvlc_audio_output_device_set,                                                                        \
      (libvlc_media_player_t *mp, const char *module, const char *device_id), (mp, module, device_id))       \
    F(libvlc_audio_output_set, (libvlc_media_player_t *p_mi, const char *psz_name), (p_mi, psz_name))        \
    F(libvlc_audio_set_volume, (libvlc_media_player_t *p_mi, int i_volume), (p_mi, i_volume))                \
    F(libvlc_event_attach,                                                                                   \
      (libvlc_event_manager_t *p_event_manager, libvlc_event_type_t i_event_type,                            \
       libvlc_callback_t f_callback, void *user_data),                                                       \
      (p_event_manager, i_event_type, f_callback, user_data))                                                \
    F(libvlc_event_detach,                                                                                   \
      (libvlc_event_manager_t *p_event_manager, libvlc_event_type_t i_event_type,                            \
       libvlc_callback_t f_callback, void *p_user_data),                                                     \
      (p_event_manager, i_event_type, f_callback, p_user_data))                                              \
    F(libvlc_free, (void *ptr), (ptr))                                                                       \
    F(libvlc_log_set,                                                                                        \
      (libvlc_instance_t *p_instance, libvlc_log_cb cb, void *data),                                         \
      (p_instance, cb, data))                                                                                \
    F(libvlc_media_add_option, (libvlc_media_t *p_md, const char *psz_options), (p_md, psz_options))         \
    F(libvlc_media_event_manager, (libvlc_media_t *p_md), (p_md))                                            \
    F(libvlc_media_get_duration, (libvlc_media_t *p_md), (p_md))                                             \
    F(libvlc_media_get_meta, (libvlc_media_t *p_md, libvlc_meta_t e_meta), (p_md, e_meta))                   \
    F(libvlc_media_get_mrl, (libvlc_media_t *p_md), (p_md))                                                  \
    F(libvlc_media_get_stats, (libvlc_media_t *p_md, libvlc_media_stats_t *p_stats), (p_md, p_stats))        \
    F(libvlc_media_list_count, (libvlc_media_list_t *p_ml), (p_ml))                                          \
    F(libvlc_media_list_item_at_index, (libvlc_media_list_t *p_ml, int i_pos), (p_ml, i_pos))                \
    F(libvlc_media_list_lock, (libvlc_media_list_t *p_ml), (p_ml))                                           \
    F(libvlc_media_list_release, (libvlc_media_list_t *p_ml), (p_ml))                                        \
    F(libvlc_media_list_unlock, (libvlc_media_list_t *p_ml), (p_ml))                                         \
    F(libvlc_media_new_callbacks,                                                                            \
      (libvlc_instance_t *instance, libvlc_media_open_cb open_cb, libvlc_media_read_cb read_cb,              \
       libvlc_media_seek_cb seek_cb, libvlc_media_close_cb close_cb, void *opaque),                          \
      (instance, open_cb, read_cb, seek_cb, close_cb, opaque))                                               \
    F(libvlc_media_new_location,                                                                             \
      (libvlc_instance_t *p_instance, const char *psz_mrl),                                                  \
      (p_instance, psz_mrl))                                                                                 \
    F(libvlc_media_new_path, (libvlc_instance_t *p_instance, const char *path), (p_instance, path))          \
    F(libvlc_media_player_event_manager, (libvlc_media_player_t *p_mi), (p_mi))                              \
    F(libvlc_media_player_get_length, (libvlc_media_player_t *p_mi), (p_mi))                                 \
    F(libvlc_media_player_get_media, (libvlc_media_player_t *p_mi), (p_mi))                                  \
    F(libvlc_media_player_get_state, (libvlc_media_player_t *p_mi), (p_mi))                                  \
    F(libvlc_media_player_get_time, (libvlc_media_player_t *p_mi), (p_mi))                                   \
    F(libvlc_media_player_is_playing, (libvlc_media_player_t *p_mi), (p_mi))                                 \
    F(libvlc_media_player_new, (libvlc_instance_t *p_libvlc_instance), (p_libvlc_instance))                  \
    F(libvlc_media_player_new_from_media, (libvlc_media_t *p_md), (p_md))                                    \
    F(libvlc_media_player_play, (libvlc_media_player_t *p_mi), (p_mi))                                       \
    F(libvlc_media_player_release, (libvlc_media_player_t *p_mi), (p_mi))                                    \
    F(libvlc_media_player_set_equalizer,                                                                     \
      (libvlc_media_player_t *p_mi, libvlc_equalizer_t *p_equalizer), (p_mi, p_equalizer))                   \
    F(libvlc_media_player_set_media, (libvlc_media_player_t *p_mi, libvlc_media_t *p_md), (p_mi, p_md))      \
    F(libvlc_media_player_set_xwindow, (libvlc_media_player_t *p_mi, uint32_t drawable), (p_mi, drawable))   \
    F(libvlc_media_player_stop, (libvlc_media_player_t *p_mi), (p_mi))                                       \
    F(libvlc_media_release, (libvlc_media_t *p_md), (p_md))                                                  \
    F(libvlc_media_retain, (libvlc_media_t *p_md), (p_md))                                                   \
    F(libvlc_media_subitems, (libvlc_media_t *p_md), (p_md))                                                 \
    F(libvlc_media_tracks_get, (libvlc_media_t *p_md, libvlc_media_track_t ***tracks), (p_md, tracks))       \
    F(libvlc_media_tracks_release,                                                                           \
      (libvlc_media_track_t **p_tracks, unsigned i_count),                                                   \
      (p_tracks, i_count))                                                                                   \
    F(libvlc_release, (libvlc_instance_t *p_instance), (p_instance))                                         \
    F(libvlc_video_get_size,                                                                                 \
      (libvlc_media_player_t *p_mi, unsigned num, unsigned *px, unsigned *py),                               \
      (p_mi, num, px, py))                                                                                   \
    F(libvlc_video_get_track_count, (libvlc_media_player_t *p_mi), (p_mi))                                   \
    F(libvlc_video_set_key_input, (libvlc_media_player_t *p_mi, unsigned on), (p_mi, on))                    \
    F(libvlc_video_set_mouse_input, (libvlc_media_player_t *p_mi, unsigned on), (p_mi, on))                  \
    F(libvlc_video_set_scale, (libvlc_media_player_t *p_mi, float f_factor), (p_mi, f_factor))
// clang-format on

// The type a function of type F returns.
template <typename F> struct Returns;
// Matches only a plain pointer to function, so Returns<decltype(&::name)>::Type is the return type
// libVLC declares: void for libvlc_free, libvlc_time_t for libvlc_media_player_get_time. The
// primary template is left undefined, so any other type stops the build. The forwarders below
// return Type() when the library is absent, which is a void expression, 0 or null by type.
template <typename R, typename... A> struct Returns<R (*)(A...)> { using Type = R; };

// The table of bound functions. Each field's type is taken with decltype from libVLC's own
// declaration, so a pointer whose type differs from the header cannot be called through unnoticed.
// Every field starts null, and Load() fills them all or gives up.
struct VlcLibrary {
    decltype(&::libvlc_new) libvlc_new = nullptr;
// Each entry of the list becomes a field named after the function; its parameters and arguments
// are not used here. Inside the struct the field name hides the global function, which is why its
// type is taken as ::name.
#define TUNELARK_VLC_MEMBER(name, parameters, arguments) decltype(&::name) name = nullptr;
    TUNELARK_VLC_FUNCTIONS(TUNELARK_VLC_MEMBER)
#undef TUNELARK_VLC_MEMBER
};

// Binds libvlc_new and every listed function from the one library file. The result is all or
// nothing: nullopt when the file does not load or any one name is missing from it, so a forwarder
// never calls a null pointer.
std::optional<VlcLibrary> Load() {
    QLibrary file(QStringLiteral("vlc"), 5); // libvlc.so.5, never unloaded
    // A missing libvlc.so.5 gives nullopt here, and Vlc() keeps that answer for the rest of the
    // run.
    if (!file.load())
        return std::nullopt;
    VlcLibrary library;
    // Stays true only while every name looked up so far was found.
    bool found = true;
    // Takes each field by reference, so one lambda serves functions of every type; the cast turns
    // QLibrary's generic pointer into the field's own pointer type.
    const auto resolve = [&](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(file.resolve(name));
        // Once false it stays false. The later names are still looked up, but the whole table is
        // dropped at the end.
        found = found && function != nullptr;
    };
    // libvlc_new is kept out of the list because it is forwarded by hand below, not by the
    // forwarding macro; it is still bound here with the rest and counts towards `found`.
    resolve(library.libvlc_new, "libvlc_new");
// #name makes the name a string, so each field is bound to the symbol of the same name:
// library.libvlc_free from "libvlc_free".
#define TUNELARK_VLC_RESOLVE(name, parameters, arguments) resolve(library.name, #name);
    TUNELARK_VLC_FUNCTIONS(TUNELARK_VLC_RESOLVE)
#undef TUNELARK_VLC_RESOLVE
    return found ? std::optional(library) : std::nullopt;
}

// Gives the bound table, or null when Load() failed.
const VlcLibrary *Vlc() {
    // A local static is initialised once, at the first call, and C++ makes concurrent first calls
    // wait for that one Load(). The check thread and the GUI thread may both be first, and the
    // library is still loaded once.
    static const std::optional<VlcLibrary> library = Load();
    // Every function defined here tests this for null before calling through the table.
    return library ? &*library : nullptr;
}

} // namespace

extern "C" {

// Defined with C linkage and libVLC's exact declaration, so the program's calls to libvlc_new
// reach this definition rather than the library. A null result is what SharedEngine() and
// EngineStarts() already take as libVLC unable to start, so a missing library looks to the player
// like missing plugins.
libvlc_instance_t *libvlc_new(int argc, const char *const *argv) {
    // The first call here, normally on the thread that checks the engine, is the one that loads
    // and binds the library.
    const VlcLibrary *vlc = Vlc();
    // With the library bound, the answer is the library's own, null as well when its plugins are
    // missing or broken.
    return vlc != nullptr ? vlc->libvlc_new(argc, argv) : nullptr;
}

// Most take an instance or what was made from one, so the library is there; the equalizer's presets
// and bands need none, and without the library they are none (nothing, 0, null).
// clang-format off
#define TUNELARK_VLC_FORWARD(name, parameters, arguments)                                                    \
    auto name parameters -> Returns<decltype(&::name)>::Type {                                               \
        const VlcLibrary *vlc = Vlc();                                                                       \
        return vlc != nullptr ? vlc->name arguments : Returns<decltype(&::name)>::Type();                    \
    }
// clang-format on
TUNELARK_VLC_FUNCTIONS(TUNELARK_VLC_FORWARD)
#undef TUNELARK_VLC_FORWARD
}
