#include "platform/gui/ApplicationLoop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/gui/Pause.h"

namespace platform {

namespace {
bool gLoopRunning = false;
bool gQuitAsked = false;
} // namespace

int runApplicationEventLoop()
{
    if (gQuitAsked) {
        gQuitAsked = false;
        return 0;
    }
    gLoopRunning = true;
    const int code = QApplication::exec();
    gLoopRunning = false;
    gQuitAsked = false;
    return code;
}

void quitApplicationEventLoop()
{
    if (gLoopRunning)
        // exit, not quit: quit would ask every window to close, and the board's close box ends the session.
        QCoreApplication::exit(0);
    else
        gQuitAsked = true;
}

bool isApplicationEventLoopRunning() { return gLoopRunning; }

void flushPendingInput() { flushInput(); }

QSize mainScreenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

void resetApplicationLoopRecords() { gQuitAsked = false; }

} // namespace platform
