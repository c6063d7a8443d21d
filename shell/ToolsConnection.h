// Connects the shell to the tools: the suggestions key and button, the dice reports, and what the
// tools' windows need of the shell's dialog records and windows.
#pragma once

void connectShellAndTools();
