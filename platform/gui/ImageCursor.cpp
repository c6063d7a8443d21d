/*
 * A cursor name becomes a PNG path, then a QCursor kept in a cache, and is then passed to the
 * installed sink or, without one, to the focus window. The last name set is kept apart from the
 * cache, and the arrow is recorded as an empty name.
 */
#include "platform/gui/ImageCursor.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWindow>

#include <map>
#include <memory>

#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/gui/ImageCursorQt.h"

namespace platform {

namespace {

std::map<std::string, std::unique_ptr<QCursor>, std::less<>>& cursorCache()
{
    // Entries are never erased, so the pointers imageCursor returns stay good while the program
    // runs. std::less<> lets find take a string_view without building a string.
    static std::map<std::string, std::unique_ptr<QCursor>, std::less<>> cache;
    return cache;
}

CursorSink& sink()
{
    static CursorSink s;
    return s;
}

std::string& lastName()
{
    static std::string name;
    return name;
}

void show(const QCursor& cursor)
{
    if (sink()) {
        sink()(cursor);
        return;
    }
    // With neither sink nor focus window nothing changes on screen, though the name is already
    // recorded.
    if (QWindow* w = QGuiApplication::focusWindow()) w->setCursor(cursor);
}

} // namespace

std::string cursorImagePath(std::string_view name)
{
    return joinPath(joinPath(resourcesFolder(), "boards"), std::string(name) + ".png");
}

const QCursor* imageCursor(std::string_view name)
{
    auto& cache = cursorCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    QImage image(QString::fromStdString(cursorImagePath(name)));
    // A failure is not cached, so the next call tries the file again.
    if (image.isNull()) return nullptr;
    auto cursor = std::make_unique<QCursor>(QPixmap::fromImage(image), 0, 0);
    const QCursor* made = cursor.get();
    cache.emplace(std::string(name), std::move(cursor));
    return made;
}

void setImageCursor(std::string_view name)
{
    const QCursor* cursor = imageCursor(name);
    if (!cursor) {
        devLog("no cursor image " + std::string(name));
        setArrowCursor();
        return;
    }
    lastName() = std::string(name);
    show(*cursor);
}

void setArrowCursor()
{
    lastName().clear();
    show(QCursor(Qt::ArrowCursor));
}

std::string currentCursorName() { return lastName(); }

void setCursorSink(CursorSink s) { sink() = std::move(s); }

} // namespace platform
