// Puts the game flow's operations into the hook tables of the lower layers and of speech.
#pragma once

void installFlowServices();
// Every record of the game flow back to its start-up state.
void resetFlowFolderRecords();
