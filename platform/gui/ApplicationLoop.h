// The application event loop that main runs once start-up is done, and the main screen's size.
#pragma once

#include <QSize>

#include <functional>
#include <memory>
#include <string_view>

class QApplication;

namespace platform {

// The toolkit's application object: made once, before any window, and kept until main returns.
class ApplicationObject {
public:
    ApplicationObject(int& argc, char** argv);
    ~ApplicationObject();
    ApplicationObject(const ApplicationObject&) = delete;
    ApplicationObject& operator=(const ApplicationObject&) = delete;

private:
    std::unique_ptr<QApplication> application_;
};

// The names the program's settings and folders are filed under.
void setApplicationNames(std::string_view organisation, std::string_view product);
// Closing the last window leaves the loop running: the program quits only through its own quit.
void keepRunningWithoutWindows();

// Runs the loop until quitApplicationEventLoop; returns its exit code.
int runApplicationEventLoop();
// Leaves the running loop once the current handler returns. Before the loop runs it makes the next
// runApplicationEventLoop return at once, so a quit during start-up is not lost.
void quitApplicationEventLoop();
bool isApplicationEventLoopRunning();
// The system asks the program to quit (SIGTERM or SIGINT, as a session ending sends): the handler runs
// from the event loop, never inside the signal. An empty handler gives the signals back their default.
void setSystemQuitHandler(std::function<void()> handler);

// Drops every mouse click and key press not yet handled (the private events stay queued).
void flushPendingInput();
// The main screen's available size; empty when there is no screen.
QSize mainScreenSize();

// The toolkit's own warnings go to the developer log instead of the terminal; a fatal one is still
// printed, since the program ends on it. Called by main before the application object exists.
void sendToolkitMessagesToLog();

void resetApplicationLoopRecords();

} // namespace platform
