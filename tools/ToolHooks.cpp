/*
 * Holds the one hook set that its callers share by reference.
 */
#include "tools/ToolHooks.h"

namespace tools {

namespace {
ToolHooks gHooks;
}

ToolHooks& toolHooks() { return gHooks; }

void resetToolHooks() { gHooks = ToolHooks{}; }

} // namespace tools
