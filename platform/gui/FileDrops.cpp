/*
 * Turns Qt's drag and drop events on window frames into calls to the program's track and receive
 * handlers, passing local file paths. Installing puts a DropFilter on the frame and records it by
 * window number; the filter answers the drag events itself, so the frame never handles them. The
 * frame owns the filter, while the map holds a guarded pointer that turns null when the frame
 * dies.
 */
#include "platform/gui/FileDrops.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <map>

#include "platform/gui/Windows.h"

namespace platform {

namespace {

std::vector<std::string> localPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    // Other links are left out, so two files and a web address give two paths.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

class DropFilter : public QObject {
public:
    explicit DropFilter(FileDropHandlers handlers) : handlers_(std::move(handlers)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto* e = static_cast<QDragEnterEvent*>(event);
            auto paths = localPaths(e->mimeData());
            // The tracker decides whether the drag is welcome; without one it is refused.
            bool accepted = handlers_.track && handlers_.track(dragmsg::enterWindow, paths);
            if (accepted) e->acceptProposedAction();
            else e->ignore();
            return true;
        }
        case QEvent::DragMove: {
            auto* e = static_cast<QDragMoveEvent*>(event);
            // Moves are judged by the paths alone, without asking the tracker again.
            if (!localPaths(e->mimeData()).empty()) e->acceptProposedAction();
            return true;
        }
        case QEvent::DragLeave:
            if (handlers_.track) handlers_.track(dragmsg::leaveWindow, {});
            return true;
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            // Zero means the files were taken. Any other result refuses the drop, as does the -128
            // used when there is no receiver.
            int result = handlers_.receive ? handlers_.receive(localPaths(e->mimeData())) : -128;
            if (result == 0) e->acceptProposedAction();
            else e->ignore();
            return true;
        }
        default: return false;
        }
    }

private:
    FileDropHandlers handlers_;
};

std::map<int, QPointer<DropFilter>>& filters()
{
    static std::map<int, QPointer<DropFilter>> installed;
    return installed;
}

bool installOne(int window, const FileDropHandlers& handlers)
{
    QWidget* frame = windowFrame(window);
    if (!frame) return false;
    // The map has room for one filter per window, so the earlier one must go before its entry is
    // overwritten.
    removeFileDropHandlers(window);
    auto* filter = new DropFilter(handlers);
    filter->setParent(frame);
    frame->setAcceptDrops(true);
    frame->installEventFilter(filter);
    filters()[window] = filter;
    return true;
}

} // namespace

bool dragAndDropAvailable()
{
    return true;
}

bool installFileDropHandlers(int window, FileDropHandlers handlers)
{
    if (window != 0) return installOne(window, handlers);
    bool any = false;
    // installOne stands left of the || so that it runs for each window, even after an earlier
    // success.
    for (int number : windowNumbers()) any = installOne(number, handlers) || any;
    return any;
}

void removeFileDropHandlers(int window)
{
    auto remove = [](int number) {
        auto it = filters().find(number);
        if (it == filters().end()) return;
        if (QWidget* frame = windowFrame(number)) {
            frame->setAcceptDrops(false);
            if (it->second) frame->removeEventFilter(it->second);
        }
        // If the frame is already gone its filter went with it, and deleting the resulting null
        // pointer does nothing.
        delete it->second.data();
        filters().erase(it);
    };
    if (window != 0) {
        remove(window);
        return;
    }
    // The numbers are copied first because remove erases map entries, which would invalidate an
    // iterator walking the map.
    std::vector<int> numbers;
    for (auto& [number, filter] : filters()) numbers.push_back(number);
    for (int number : numbers) remove(number);
}

bool hasFileDropHandlers(int window)
{
    auto it = filters().find(window);
    // An entry can outlast its window's frame, so a null pointer counts as no handlers.
    return it != filters().end() && it->second;
}

} // namespace platform
