/*
 * Keeps one shared hook table, created at the first hooks() call.
 */
#include "flow/FlowHooks.h"

namespace flow {

Hooks& hooks()
{
    static Hooks theHooks;
    return theHooks;
}

void resetHooks() { hooks() = Hooks{}; }

} // namespace flow
