/*
 * Holds the single hook table, created empty at first use.
 */
#include "shell/ShellHooks.h"

namespace shell {

UpperHooks& upper()
{
    static UpperHooks installed;
    return installed;
}

void resetUpperHooks() { upper() = UpperHooks{}; }

} // namespace shell
