// Cursor objects for the window layer, which shows them on the board window.
#pragma once

#include <QCursor>
#include <functional>
#include <string_view>

namespace platform {

// The cursor made from the named image (made once, then kept); null when the image cannot be read.
const QCursor* imageCursor(std::string_view name);
// Where setImageCursor and setArrowCursor send their cursor. Until the window layer installs its own,
// the cursor goes to the window that has the focus.
using CursorSink = std::function<void(const QCursor&)>;
void setCursorSink(CursorSink sink);

} // namespace platform
