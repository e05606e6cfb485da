/*
 * Answers --help, -h and --version by printing to standard output before the program starts
 * anything else.
 */
#include "platform/startup/program-options.h"

#include <cstdio>
#include <cstring>

namespace platform::startup {

// Starts at 1 to skip the program name, and the first matching option wins. "prog --version
// --help" prints only the version and returns 0. "--help=x" matches nothing, so the program
// starts.
std::optional<int> AnswerProgramOptions(int argc, const char *const *argv, const ProgramInfo &info) {
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            std::printf("Usage: %s [OPTION]...%s%s\n\n%s\nOptions:\n"
                        "  -h, --help     Show this help and end.\n"
                        "      --version  Show the version and end.\n",
                        info.name, info.operands != nullptr ? " " : "",
                        info.operands != nullptr ? info.operands : "", info.usage);
            return 0;
        }
        if (std::strcmp(argument, "--version") == 0) {
            std::printf("%s %s\n", info.name, TUNELARK_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace platform::startup
