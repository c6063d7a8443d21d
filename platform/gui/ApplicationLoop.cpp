/*
 * Runs the Qt event loop and brings quit requests and termination signals into it. A signal writes
 * one byte to a pipe, a socket notifier wakes the loop, and the loop calls the diverter when one
 * is set, otherwise the quit handler. A quit asked while no loop runs is kept in a flag that the
 * next run consumes. The state is plain globals without locks, so everything but the signal
 * handler belongs on the GUI thread.
 */
#include "platform/gui/ApplicationLoop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/gui/InputFilter.h"
#include "platform/gui/Pause.h"

namespace platform {

namespace {
bool gLoopRunning = false;
bool gQuitAsked = false;
int gSignalPipe[2] = {-1, -1};
QSocketNotifier* gSignalNotifier = nullptr;
std::function<void()> gSystemQuitHandler;
std::function<void()> gSystemQuitDiverter;

void logToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    const QByteArray line = text.toUtf8();
    devLog("Qt: " + line.toStdString());
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", line.constData());
}

void onQuitSignal(int)
{
    // A signal can interrupt any code, even an allocation, so only async-signal-safe calls may
    // stand here. write is one of them; Qt calls and the std::function handlers are not.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
}
} // namespace

ApplicationObject::ApplicationObject(int& argc, char** argv) : application_(std::make_unique<QApplication>(argc, argv)) {}

ApplicationObject::~ApplicationObject() = default;

void setApplicationNames(std::string_view organisation, std::string_view product)
{
    QApplication::setApplicationName(QString::fromUtf8(product.data(), static_cast<qsizetype>(product.size())));
    QApplication::setOrganizationName(
        QString::fromUtf8(organisation.data(), static_cast<qsizetype>(organisation.size())));
}

void keepRunningWithoutWindows() { QApplication::setQuitOnLastWindowClosed(false); }

void setSystemQuitDiverter(std::function<void()> divert) { gSystemQuitDiverter = std::move(divert); }

void sendToolkitMessagesToLog() { qInstallMessageHandler(logToolkitMessage); }

void setSystemQuitHandler(std::function<void()> handler)
{
    gSystemQuitHandler = std::move(handler);
    if (!gSystemQuitHandler) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        return;
    }
    // The pipe and notifier are made once and kept; a later call just swaps the handler. The
    // application object must exist by the first call, since the notifier becomes its child and
    // needs its event dispatcher.
    if (gSignalPipe[0] < 0) {
        if (::pipe(gSignalPipe) != 0) return;
        gSignalNotifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(gSignalNotifier, &QSocketNotifier::activated, [] {
            char byte = 0;
            // One byte is taken per activation: two signals leave two bytes, and the notifier
            // fires again for the second.
            [[maybe_unused]] const ssize_t got = ::read(gSignalPipe[0], &byte, 1);
            if (gSystemQuitDiverter) gSystemQuitDiverter();
            else if (gSystemQuitHandler) gSystemQuitHandler();
        });
    }
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
}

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

void resetApplicationLoopRecords()
{
    // The quit handler, the pipe and its notifier are left in place.
    gQuitAsked = false;
    gSystemQuitDiverter = {};
}

} // namespace platform
