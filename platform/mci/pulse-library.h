#pragma once
// libpulse, loaded at the first recording rather than with the program: with it would come a dozen
// libraries (the sound file codecs among them) to load and bind at every start of a player that may
// never record. The functions the capture calls, by their names without the "pa_" prefix.
//
// Threads: Pulse() from any thread; the functions as libpulse allows.

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace platform::mci {

#define TUNELARK_PULSE_FUNCTIONS(F)                                                                          \
    F(threaded_mainloop_new)                                                                                 \
    F(threaded_mainloop_start)                                                                               \
    F(threaded_mainloop_lock)                                                                                \
    F(threaded_mainloop_unlock)                                                                              \
    F(threaded_mainloop_get_api)                                                                             \
    F(threaded_mainloop_signal)                                                                              \
    F(threaded_mainloop_wait)                                                                                \
    F(threaded_mainloop_stop)                                                                                \
    F(threaded_mainloop_free)                                                                                \
    F(context_new)                                                                                           \
    F(context_set_state_callback)                                                                            \
    F(context_connect)                                                                                       \
    F(context_errno)                                                                                         \
    F(context_get_state)                                                                                     \
    F(context_disconnect)                                                                                    \
    F(context_unref)                                                                                         \
    F(strerror)                                                                                              \
    F(stream_new)                                                                                            \
    F(stream_set_state_callback)                                                                             \
    F(stream_set_read_callback)                                                                              \
    F(stream_connect_record)                                                                                 \
    F(stream_update_timing_info)                                                                             \
    F(stream_get_latency)                                                                                    \
    F(stream_get_state)                                                                                      \
    F(stream_disconnect)                                                                                     \
    F(stream_unref)                                                                                          \
    F(stream_readable_size)                                                                                  \
    F(stream_peek)                                                                                           \
    F(stream_drop)                                                                                           \
    F(operation_get_state)                                                                                   \
    F(operation_unref)

struct PulseLibrary {
#define TUNELARK_PULSE_MEMBER(name) decltype(&pa_##name) name = nullptr;
    TUNELARK_PULSE_FUNCTIONS(TUNELARK_PULSE_MEMBER)
#undef TUNELARK_PULSE_MEMBER
};

// The library, loaded at the first call; null when it or one of its functions cannot be found.
const PulseLibrary *Pulse();

} // namespace platform::mci
