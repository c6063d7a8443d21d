// The help tag (tool tip) of a control addressed by (window, id).
#pragma once

#include <string_view>

namespace platform {

// Nothing when the control does not exist. The text is shown as plain text.
void setControlHelpTag(int window, int id, std::string_view text);

} // namespace platform
