#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

void devLog(std::string_view line)
{
    static std::FILE* out = [] {
        const char* path = std::getenv("TAVRENIX_LOG");
        std::FILE* f = path && *path ? std::fopen(path, "a") : nullptr;
        return f ? f : stderr;
    }();
    std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(out);
}

} // namespace platform
