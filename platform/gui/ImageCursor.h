// Mouse cursors made from the bundle's cursor images, and the standard arrow.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file a cursor image is read from: <resources>/boards/<name>.png.
std::string cursorImagePath(std::string_view name);
// Shows the cursor made from the named image, its hot spot at the top-left corner. A name without an
// image shows the arrow (and is logged), so a missing file never leaves a stale cursor.
void setImageCursor(std::string_view name);
void setArrowCursor();
// The name of the cursor last set; empty for the arrow.
std::string currentCursorName();

} // namespace platform
