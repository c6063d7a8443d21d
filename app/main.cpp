// Tavrenix Backgammon: the program's entry.
#include <cstdlib>
#include <cstring>

#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Keys.h"
#include "dialogs/DialogHooks.h"
#include "shell/ServiceWiring.h"
#include "shell/Startup.h"

int main(int argc, char* argv[])
{
    // Quiet on the terminal: diagnostics reach the developer log only when --log or TAVRENIX_LOG asks.
    platform::openDeveloperLog(argc, argv);
    platform::sendToolkitMessagesToLog();
    platform::ApplicationObject app(argc, argv);
    platform::setApplicationNames("Pellorin", "Tavrenix Backgammon");
    platform::keepRunningWithoutWindows();
    platform::setProductFolderNames("Pellorin", "Tavrenix Backgammon");
    // Some desktops report no modifier before a window has focus: --hold-command and the like stand in.
    platform::readStartupModifierSwitches(argc, argv);

    installShellServices();
    installDialogServices();
    connectAllServices();
    runStartup();
    platform::clearStartupModifiers();

    // "--post-event N" queues a private event after start-up, which lets tests drive a start and a quit.
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], "--post-event") == 0)
            platform::privateEvents().post(std::atoi(argv[k + 1]), false);

    return runApplicationAfterStartup();
}
