#pragma once
// The process's one libVLC instance, shared by every media player control and the MCI devices.
// Creating it loads libVLC's plugins, so it is made once and kept while anyone uses it.
//
// Threads: all on the GUI thread, but for the check CheckEngineInBackground() starts, which starts and
// ends an instance of its own on a thread of its own.

#include <memory>
#include <stdexcept>

struct libvlc_instance_t;

namespace platform::media {

// Thrown where a media player cannot be built because libVLC cannot start (library or plugins
// missing).
class EngineUnavailable : public std::runtime_error {
public:
    EngineUnavailable();
};

// The shared instance, created on first use and released when the last holder lets go; null when
// libVLC cannot start (the library's plugins are missing or broken). Every access libVLC creates
// through it is checked by the access guard. GUI thread.
std::shared_ptr<libvlc_instance_t> SharedEngine();

// Whether libVLC can start here; the player asks this before anything plays. Found out once, by
// starting libVLC: at the first call, or on a thread of its own from CheckEngineInBackground(), whose
// answer the first call waits for. Later calls answer from that. GUI thread.
bool EngineAvailable();

// Starts finding out whether libVLC can start on a thread of its own, so that the caller goes on
// meanwhile (starting libVLC reads its plugin cache); nothing when the answer is known or coming.
// GUI thread.
void CheckEngineInBackground();

} // namespace platform::media
