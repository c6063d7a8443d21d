// Tavrenix Backgammon: the program's entry.
#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#include "platform/core/Folders.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/EventPump.h"

namespace {

constexpr int kQuitEvent = 103;

class BoardWindow : public QWidget {
protected:
    // Closing the board window quits through the same private event as the Quit command.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        platform::privateEvents().post(kQuitEvent, false);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavrenix Backgammon");
    QApplication::setOrganizationName("Pellorin");
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setProductFolderNames("Pellorin", "Tavrenix Backgammon");

    BoardWindow board;
    board.setWindowTitle("Tavrenix Backgammon");
    board.resize(800, 600);
    board.show();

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
    return code;
}
