/*
 * Drives the status line and the pause call through recording hooks and checks what gets past them
 * in ordinary play, in rollouts and in fast play. Both tests reset the records first and only then
 * set hooks and flags, so no state from an earlier case decides the result.
 */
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

    // The cut counts characters, not bytes, and never splits one.
    showStatusMessage(std::string(62, 'a') + "\xC3\xA9" + "b");
    EXPECT_EQ(gStatusText.view(), std::string(62, 'a') + "\xC3\xA9");
    std::string accented;
    // Seventy two-byte characters make 140 bytes; the 63 that are kept take 126, hence the cut at
    // 2 * 63.
    for (int k = 0; k < 70; ++k) accented += "\xC3\xA9";
    showStatusMessage(accented);
    EXPECT_EQ(gStatusText.view(), accented.substr(0, 2 * 63));

    // A suppressed message must neither reach the hook, so the count stays at three, nor replace
    // the stored text.
    gRolloutRunning = kTrue;
    showStatusMessage("during the rollout", true);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(gStatusText.view(), accented.substr(0, 2 * 63));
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
