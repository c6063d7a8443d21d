#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/core/RuntimeAlert.h"
#include "platform/gui/ApplicationLoop.h"
#include "tests/support/TestDirs.h"
#include "tests/support/TestEnvironment.h"

BG_SANITIZER_DEFAULT_OPTIONS

int main(int argc, char** argv)
{
    bgtest::setTestEnvironmentDefaults();
    ::testing::InitGoogleTest(&argc, argv);
    bgtest::useScratchHome("home");
    // As the program does: Qt's own messages go to the developer log, from before the first Qt object.
    platform::sendToolkitMessagesToLog();
    QApplication app(argc, argv);
    platform::setRangeAlertHandler(platform::throwingRangeAlertHandler);
    return RUN_ALL_TESTS();
}
