#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "tests/support/Reset.h"

namespace {

TEST(StatusLine, KeepsSixtyThreeCharactersAndIsSilentDuringRollouts)
{
    bgtest::resetAllRecords();
    std::vector<std::pair<std::string, bool>> shown;
    services::hooks().showStatusMessage = [&](std::string_view text, bool speak) {
        shown.emplace_back(std::string(text), speak);
    };
    const std::string longText(70, 'x');
    showStatusMessage(longText, true);
    EXPECT_EQ(gStatusText.view(), longText.substr(0, 63));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first.size(), 63u);
    EXPECT_TRUE(shown[0].second);

    // A cut never splits a character.
    showStatusMessage(std::string(62, 'a') + "\xC3\xA9" + "b");
    EXPECT_EQ(gStatusText.size(), 62u);

    gRolloutRunning = kTrue;
    showStatusMessage("during the rollout", true);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(gStatusText.size(), 62u);
}

TEST(Pauses, SkippedDuringRolloutsAndFastPlay)
{
    struct Case { bool rollout, fastPlay, paused; };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        bgtest::resetAllRecords();
        int pauses = 0;
        services::hooks().pauseSeconds = [&](double) { ++pauses; };
        gRolloutRunning = toFlag(c.rollout);
        gOptions.fastPlay = toFlag(c.fastPlay);
        pauseSeconds(0.25);
        EXPECT_EQ(pauses, c.paused ? 1 : 0) << c.rollout << c.fastPlay;
    }
}

} // namespace
