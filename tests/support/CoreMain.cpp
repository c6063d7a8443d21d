#include <gtest/gtest.h>

#include "platform/core/RuntimeAlert.h"
#include "tests/support/TestDirs.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    platform::setRangeAlertHandler(platform::throwingRangeAlertHandler);
    bgtest::useScratchHome("home");
    return RUN_ALL_TESTS();
}
