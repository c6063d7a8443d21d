// Puts every global record of the program back to its start-up state.
#pragma once

namespace bgtest {
void resetAllRecords();
}
