// Files and folders dropped from the desktop's file manager onto a window of the program, given to the
// program as local paths.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

namespace dragmsg {
constexpr int enterHandler = 1;
constexpr int enterWindow = 2;
constexpr int leaveWindow = 4;
} // namespace dragmsg

struct FileDropHandlers {
    // A drag entering (1, 2) or leaving (4) the window with the local paths it carries (none for
    // leaving); true accepts the drag.
    std::function<bool(int message, const std::vector<std::string>& paths)> track;
    // The drop: 0 when it was taken, -128 when refused.
    std::function<int(const std::vector<std::string>& paths)> receive;
};

// The service is present whenever windows are.
bool dragAndDropAvailable();
// Window 0 stands for every window the program has now.
bool installFileDropHandlers(int window, FileDropHandlers handlers);
void removeFileDropHandlers(int window);
bool hasFileDropHandlers(int window);

} // namespace platform
