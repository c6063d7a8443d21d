// The developer log: diagnostic lines for the developer, never shown to the user.
#pragma once

#include <string_view>

namespace platform {

// Lines go to stderr, or to the file named by the environment variable TAVRENIX_LOG when it is set.
void devLog(std::string_view line);

} // namespace platform
