// Puts the shell's records back to their start-up state.
#pragma once

void resetShellRecords();
