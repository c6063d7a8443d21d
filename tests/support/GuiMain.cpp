#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/core/RuntimeAlert.h"
#include "tests/support/TestDirs.h"

int main(int argc, char** argv)
{
    // Test discovery runs the binary outside ctest's environment: never ask for a display.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    bgtest::useScratchHome("home");
    QApplication app(argc, argv);
    platform::setRangeAlertHandler(platform::throwingRangeAlertHandler);
    return RUN_ALL_TESTS();
}
