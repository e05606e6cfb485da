#pragma once
// The audio filters a libVLC player runs its sound through. libVLC 3's player has a call for its
// equalizer only, which sets the player's filter list to that one filter; the list itself is a
// variable of the player and of its audio output, and this sets it there, through libVLC's core, so the
// loudness filter can run after the equalizer. A change is heard at once (the output rebuilds its
// filters without stopping) and the player's next output starts with it.
//
// Threads: the GUI thread; libVLC's variables take their own locks.

struct libvlc_media_player_t;

namespace platform::media {

// `chain`: libVLC's filter module names joined by ':' ("equalizer:compressor"); empty for none.
void SetAudioFilters(libvlc_media_player_t *player, const char *chain);

} // namespace platform::media
