// The files subsystem's services to the game logic, and its records' start-up state.
#pragma once

// Installs the session-information readers and writers and the quiet game save into model/Services.h.
void installFileServices();

void resetFilesRecords();
