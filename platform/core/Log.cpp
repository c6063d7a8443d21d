/*
 * Writes diagnostic lines to a stream chosen at start-up or, failing that, when the first line is
 * logged.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool gLogChosen = false;
std::FILE* gLogOut = nullptr;

std::FILE* logNamedByEnvironment()
{
    const char* path = std::getenv("TAVRENIX_LOG");
    if (path == nullptr || *path == '\0') return nullptr;
    if (std::strcmp(path, "-") == 0) return stderr;
    return std::fopen(path, "a");
}

} // namespace

void openDeveloperLog(int argc, char** argv)
{
    gLogChosen = true;
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--log") == 0) {
            gLogOut = stderr;
            return;
        }
    gLogOut = logNamedByEnvironment();
}

void devLog(std::string_view line)
{
    // The flag also remembers a choice that gave no stream, so a failed fopen is not repeated for
    // each line.
    if (!gLogChosen) {
        gLogChosen = true;
        gLogOut = logNamedByEnvironment();
    }
    if (gLogOut == nullptr) return;
    // A string_view need not end in a zero; the precision bounds the print.
    std::fprintf(gLogOut, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Flushing each line keeps it even when the process ends through _exit.
    std::fflush(gLogOut);
}

} // namespace platform
