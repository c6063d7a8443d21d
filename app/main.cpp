// Tavrenix Backgammon: the program's entry.
#include <QApplication>

#include <cstdlib>
#include <cstring>

#include "platform/core/Folders.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Windows.h"

namespace {

constexpr int kQuitEvent = 103;

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavrenix Backgammon");
    QApplication::setOrganizationName("Pellorin");
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setProductFolderNames("Pellorin", "Tavrenix Backgammon");
    // Some desktops report no modifier before a window has focus: --hold-command and the like stand in.
    platform::readStartupModifierSwitches(argc, argv);

    platform::createWindow(platform::windownum::board, platform::WindowClass::document, "Tavrenix Backgammon",
                           QSize(800, 600));
    // Closing the board window quits through the same private event as the Quit command.
    platform::windowHandlers(platform::windownum::board).closeBox = [] {
        platform::privateEvents().post(kQuitEvent, false);
    };
    platform::selectWindow(platform::windownum::board);

    platform::installPrivateEventPump([&](const platform::PrivateEvent& event) {
        // exit, not quit: quit asks every window to close, and closing the board posts the quit event.
        if (event.kind == kQuitEvent) QCoreApplication::exit(0);
    });

    // "--post-event N" queues a private event at start, which lets tests drive a start and a quit.
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], "--post-event") == 0)
            platform::privateEvents().post(std::atoi(argv[k + 1]), false);

    int code = QApplication::exec();
    platform::removePrivateEventPump();
    platform::closeAllWindows();
    return code;
}
