// The developer log: diagnostic lines for the developer, never shown to the user.
#pragma once

#include <string_view>

namespace platform {

// Off unless asked for: the environment variable TAVRENIX_LOG names a file the lines are appended to,
// or "-" for stderr. Lines are dropped while the log is off.
void devLog(std::string_view line);

// The switch --log among the program's arguments sends the lines to stderr, whatever TAVRENIX_LOG says;
// without it the variable decides. Called once by main before anything is logged.
void openDeveloperLog(int argc, char** argv);

} // namespace platform
