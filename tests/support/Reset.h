// Puts every global record of the program back to its start-up state.
#pragma once

namespace bgtest {
void resetAllRecords();
// The game logic's records alone (model, analysis, engine), with the event queue and the hooks; the
// gui list starts with it.
void resetCoreRecords();
}
