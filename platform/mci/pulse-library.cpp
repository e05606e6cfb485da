/*
 * Loads libpulse once, by hand, and fills a PulseLibrary with the functions the capture calls.
 * Every function must be found, or no library is given.
 */
#include "platform/mci/pulse-library.h"

#include <QLibrary>
#include <optional>

namespace platform::mci {

namespace {

std::optional<PulseLibrary> Load() {
    // QLibrary with a version of 0 asks for libpulse.so.0.
    QLibrary file(QStringLiteral("pulse"), 0); // libpulse.so.0, never unloaded
    if (!file.load())
        return std::nullopt;
    PulseLibrary library;
    bool found = true;
// Each member gets the symbol with the "pa_" prefix added; one missing symbol makes the whole load
// fail.
#define TUNELARK_PULSE_RESOLVE(name)                                                                         \
    library.name = reinterpret_cast<decltype(library.name)>(file.resolve("pa_" #name));                      \
    found = found && library.name != nullptr;
    TUNELARK_PULSE_FUNCTIONS(TUNELARK_PULSE_RESOLVE)
#undef TUNELARK_PULSE_RESOLVE
    return found ? std::optional(library) : std::nullopt;
}

} // namespace

const PulseLibrary *Pulse() {
    // Loaded at the first call, and only once even across threads; a failed load is kept as well,
    // so it is never tried again.
    static const std::optional<PulseLibrary> library = Load();
    return library ? &*library : nullptr;
}

} // namespace platform::mci
