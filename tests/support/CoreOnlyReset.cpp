#include "tests/support/Reset.h"

namespace bgtest {

// The core tests have no windows: the game logic's records are all there is.
void resetAllRecords() { resetCoreRecords(); }

} // namespace bgtest
