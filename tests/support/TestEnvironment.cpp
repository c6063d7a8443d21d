/*
 * Fills in only environment variables not yet set: the final 0 keeps a caller's value.
 */
#include "tests/support/TestEnvironment.h"

#include <cstdlib>

namespace bgtest {

void setTestEnvironmentDefaults()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TAVRENIX_RESOURCES", BG_TEST_RESOURCES_DIR, 0);
    ::setenv("BG_SOURCE_DIR", BG_TEST_SOURCE_DIR, 0);
}

} // namespace bgtest
