// Times a program's start-up to its first window on the screen: starts PROGRAM, waits for the X server
// to map a top-level window that names the program's process as its owner (_NET_WM_PID), prints the
// time from the start to that map and the window's size, then ends the program (SIGTERM, and SIGKILL
// if it is still there 10 s later). The same measure for every program timed, taken by the X server's
// own event rather than by polling. Usage: window-map-time PROGRAM [ARGUMENTS...]
// Prints: mapped_ms=N width=W height=H; exits 1 when no window came within 30 s.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMapLimit = std::chrono::seconds(30);
constexpr auto kEndLimit = std::chrono::seconds(10);

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t *x, const char *name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<uint32_t> WindowPid(xcb_connection_t *x, xcb_window_t window, xcb_atom_t pidAtom) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

// Waits for the next event up to `deadline`; null when none came.
xcb_generic_event_t *NextEvent(xcb_connection_t *x, Clock::time_point deadline) {
    while (true) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(x))
            return event;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(x))
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

void End(pid_t child) {
    kill(child, SIGTERM);
    const auto deadline = Clock::now() + kEndLimit;
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window-map-time PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "window-map-time: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t pidAtom = Atom(x, "_NET_WM_PID");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the server listens for maps before the program starts.
    if (xcb_generic_error_t *error =
            xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        return 1;
    }

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    const auto deadline = start + kMapLimit;
    int status = 1;
    while (xcb_generic_event_t *event = NextEvent(x, deadline)) {
        const Reply<xcb_generic_event_t> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
        const double mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (map->override_redirect || WindowPid(x, map->window, pidAtom) != static_cast<uint32_t>(child))
            continue;
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr), &std::free);
        std::printf("mapped_ms=%.1f width=%d height=%d\n", mappedMs, geometry ? geometry->width : 0,
                    geometry ? geometry->height : 0);
        status = 0;
        break;
    }
    End(child);
    xcb_disconnect(x);
    return status;
}
