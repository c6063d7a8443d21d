// The scratch home, the program's constants and defaults, and the watched messages of the files tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/FileServices.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "tests/support/FreshStart.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace filestest {

// Gives each test a home folder of its own, named after its suite and test, with the program's
// records at their start-up values. SetUp makes the folder and then calls startAfresh, which a
// test can call again to act out a second program start over the same files. Two hooks collect the
// status and information messages; startAfresh does not empty these lists, so they add up over
// restarts.
struct FilesTest : ::testing::Test {
    std::vector<std::string> status;
    std::vector<std::string> information;

    void SetUp() override
    {
        bgtest::useScratchHome(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                               std::string(".") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(platform::homeFolder() + "/Documents");
        startAfresh();
    }

    // Every record back to its start-up state, the files in place: as the program starts again.
    void startAfresh()
    {
        bgtest::startWithDefaults();
        auto& h = services::hooks();
        h.showStatusMessage = [this](std::string_view t, bool) { status.emplace_back(t); };
        h.showInformationMessage = [this](std::string_view t) { information.emplace_back(t); };
        installHooks();
    }
    // Runs at the end of each startAfresh, so a derived fixture's hooks are set again after every
    // restart.
    virtual void installHooks() {}

    static std::string read(const std::string& path)
    {
        std::string text;
        EXPECT_TRUE(platform::readWholeFile(path, text)) << path;
        return text;
    }
    static void write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(platform::writeFileAtomic(path, text));
    }
    static std::string settingsPath(const std::string& name) { return platform::settingsFolder() + "/" + name; }
    static std::string infoPath(const std::string& name)
    {
        return platform::homeFolder() + "/Documents/Tavrenix Backgammon Info/" + name;
    }
};

} // namespace filestest
