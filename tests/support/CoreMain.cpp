/*
 * Runs the linked tests with no Qt application, after setting environment defaults, a throwing
 * range-alert handler and a scratch home.
 */
#include <gtest/gtest.h>

#include "platform/core/RuntimeAlert.h"
#include "tests/support/TestDirs.h"
#include "tests/support/TestEnvironment.h"

BG_SANITIZER_DEFAULT_OPTIONS

int main(int argc, char** argv)
{
    bgtest::setTestEnvironmentDefaults();
    ::testing::InitGoogleTest(&argc, argv);
    platform::setRangeAlertHandler(platform::throwingRangeAlertHandler);
    bgtest::useScratchHome("home");
    return RUN_ALL_TESTS();
}
