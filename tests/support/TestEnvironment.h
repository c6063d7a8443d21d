// The environment every test binary runs in, whether started by ctest, by test discovery or by hand.
#pragma once

namespace bgtest {
// Sets QT_QPA_PLATFORM, TAVRENIX_RESOURCES and BG_SOURCE_DIR where they are not set already.
void setTestEnvironmentDefaults();
} // namespace bgtest

// Sanitizer defaults, read by the runtime before main: Qt's one-time allocations are not leaks to report.
#define BG_SANITIZER_DEFAULT_OPTIONS                                                                      \
    extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }                          \
    extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
