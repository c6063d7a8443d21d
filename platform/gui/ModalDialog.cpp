/*
 * Runs a window application-modally in an event loop of its own and returns how it ended. Buttons,
 * keys, the close box, modal commands and endModalDialog all lead to end, which records the result
 * and quits the loop. Runs are stacked, innermost last, so nested dialogs finish in reverse order.
 */
#include "platform/gui/ModalDialog.h"

#include <QEventLoop>
#include <QWidget>

#include <vector>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Windows.h"

namespace platform {

namespace {

// Lives on the stack of runModalDialog; the hooks refer to it and are removed before it returns.
struct ModalRun {
    int window = 0;
    QEventLoop* loop = nullptr;
    std::uint8_t result = 0;
    bool ended = false;
};

std::vector<ModalRun*> gRuns;

// The first ending wins: a window destroyed after OK still gives 255.
void end(ModalRun* run, std::uint8_t result)
{
    if (run->ended) return;
    run->ended = true;
    run->result = result;
    run->loop->quit();
}

void takeCommand(int kind)
{
    if (gRuns.empty()) return;
    end(gRuns.back(), kind == 1 ? 255 : 0);
}

} // namespace

std::uint8_t runModalDialog(int window, ModalCallbacks callbacks)
{
    QWidget* frame = windowFrame(window);
    if (!frame) return 0;
    // Qt applies a new modality only when the window is shown again, so a visible one is hidden
    // first.
    if (frame->windowModality() != Qt::ApplicationModal) {
        bool shown = frame->isVisible();
        frame->hide();
        frame->setWindowModality(Qt::ApplicationModal);
        if (shown) frame->show();
    }
    setDefaultButton(window, 1);

    QEventLoop loop;
    ModalRun run;
    run.window = window;
    run.loop = &loop;
    gRuns.push_back(&run);

    setWindowHitInterceptor(window, [&run, &callbacks](int id) {
        if (id == 1) end(&run, 255);
        else if (id == 2) end(&run, 0);
        else if (id >= 3 && id <= 8) {
            if (!callbacks.command) return true;
            // Button 5, for example, gives command 3.
            ModalStep step = callbacks.command(id - 2);
            if (step == ModalStep::endOk) end(&run, 255);
            else if (step == ModalStep::endCancel) end(&run, 0);
        } else {
            return false;
        }
        return true;
    });
    pushKeyInterceptor([&run, &callbacks, window](const KeyPress& key) {
        if (callbacks.key && callbacks.key(key)) return true;
        if (key.character == keychar::returnKey || key.character == keychar::enter) {
            end(&run, 255);
            return true;
        }
        if (key.character == keychar::escape) {
            // Escape is consumed even without a button 2.
            if (controlExists(window, 2)) end(&run, 0);
            return true;
        }
        return false;
    });
    WindowHandlers& handlers = windowHandlers(window);
    auto closeBox = handlers.closeBox;
    handlers.closeBox = [&run] { end(&run, 0); };
    setModalCommandTaker(takeCommand);
    QMetaObject::Connection gone = QObject::connect(frame, &QObject::destroyed, [&run] { end(&run, 0); });

    selectWindow(window);
    {
        NestedLoop nested;
        // A quit before exec would be lost, so a run already ended must not enter the loop.
        if (!run.ended) loop.exec();
    }

    QObject::disconnect(gone);
    gRuns.pop_back();
    // Hands commands back to the outer run, if there is one.
    setModalCommandTaker(gRuns.empty() ? std::function<void(int)>() : takeCommand);
    popKeyInterceptor();
    setWindowHitInterceptor(window, {});
    if (windowExists(window)) windowHandlers(window).closeBox = closeBox;
    return run.result;
}

void endModalDialog(std::uint8_t result)
{
    if (!gRuns.empty()) end(gRuns.back(), result);
}

int modalDialogWindow() { return gRuns.empty() ? 0 : gRuns.back()->window; }

} // namespace platform
