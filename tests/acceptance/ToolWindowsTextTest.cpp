// The tools' windows in each of the six languages, each filled with the longest texts it can be given: a
// rollout of the most games the set-up takes, with the longest comment its field shows and the skill
// level of the longest name, stopped once its clock tells the years it would take; set-up mode's board and its window
// with every control shown; the suggestions for a roll that enters from the bar and hits four times.
#include <algorithm>

#include <QFontMetrics>

#include "model/GameState.h"
#include "model/Places.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "tests/acceptance/AcceptanceFixture.h"
#include "tests/support/TextFit.h"
#include "tools/RolloutProgress.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutSetup.h"

#include <QComboBox>

namespace acceptance {
namespace {

constexpr int kSkillLevelMenu = 15;
constexpr int kSetUpBoardItem = 10;
constexpr int kRollOutItem = 11;
constexpr int kSetupDone = 12;
constexpr int kDiceRolled = 11, kDie1 = 22, kDie2 = 23, kHumanOnRoll = 17;

class ToolWindowsText : public AcceptanceTest, public ::testing::WithParamInterface<int> {
protected:
    void expectFits(int window, const std::string& when)
    {
        bgtest::keepPicture(window, "window" + std::to_string(window) + "-language" + std::to_string(GetParam()));
        const std::vector<textfit::Problem> problems = textfit::checkWindow(window);
        EXPECT_TRUE(problems.empty()) << when << ":\n" << textfit::describe(problems);
    }

    // A pop-up set as a person sets it from the keyboard: to its first value, then down to the one wanted.
    static void pick(int window, int id, int item)
    {
        auto* box = qobject_cast<QComboBox*>(platform::controlWidget(window, id));
        ASSERT_NE(box, nullptr) << "pop-up " << id;
        ASSERT_TRUE(box->isVisible()) << "pop-up " << id;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int k = 1; k < item; ++k) QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(platform::getControlValue(window, id), item);
    }

    // As many words as the field shows whole.
    static std::string longestShownText(int window, int id)
    {
        QWidget* field = platform::controlWidget(window, id);
        const QFontMetrics metrics(field->font());
        const int room = field->contentsRect().width() - 8;
        std::string text;
        for (int k = 1;; ++k) {
            const std::string more = text + (text.empty() ? "" : " ") + "Position " + std::to_string(k * 7);
            if (metrics.horizontalAdvance(QString::fromStdString(more)) > room) return text;
            text = more;
        }
    }
};

TEST_P(ToolWindowsText, TheRolloutSetUpAndSuggestionsWindowsShowTheirLongestTextsWhole)
{
    const int language = GetParam();
    startAs({"LANGUAGE  " + std::to_string(language), "CUBEUSED  0"}, 80 + language);
    ASSERT_EQ(gLanguage, language);
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));

    // The skill level whose name is the longest, as the progress window names it.
    int longest = 1;
    for (int level = 2; level <= platform::countMenuItems(kSkillLevelMenu); ++level)
        if (platform::menuItemText(kSkillLevelMenu, level).size() > platform::menuItemText(kSkillLevelMenu, longest).size())
            longest = level;
    ASSERT_TRUE(platform::chooseMenuItem(kSkillLevelMenu, longest));
    check("skill level " + std::to_string(longest));

    // The most games there are: the time left is the largest the clock shows.
    choose(kGameMenu, kRollOutItem);
    ASSERT_EQ(front(), kRolloutSetup);
    typeInto(kRolloutSetup, rollout::_setupGamesField, "2147483647");
    typeInto(kRolloutSetup, rollout::_setupMinGamesField, "0");
    typeInto(kRolloutSetup, rollout::_setupCommentField, longestShownText(kRolloutSetup, rollout::_setupCommentField));
    click(kRolloutSetup, 39 + rollout::_rolloutWhoIsAhead);
    expectFits(kRolloutSetup, "the rollout set-up filled in");
    // Clicks that do not wait for the program to come to rest: the games go on until Stop.
    ProgramTest::click(kRolloutSetup, rollout::_setupOk);
    constexpr int kTimeLeft = 92;
    ASSERT_TRUE(waitFor([] { return !platform::getControlText(kRolloutProgress, kTimeLeft).empty(); }, 60000))
        << "no time left shown after " << gRollout.gamesPlayed << " games";
    ProgramTest::click(kRolloutProgress, rollout::_stopStartButton);
    settle();
    ASSERT_FALSE(isSet(gAutoPlay));
    ASSERT_EQ(front(), kRolloutProgress);
    expectFits(kRolloutProgress, "the rollout stopped");
    click(kRolloutProgress, rollout::_returnButton);
    ASSERT_FALSE(isSet(gRolloutRunning));

    // A man on the bar and four of the computer's blots, each three pips in front of a man of the human's.
    const int bar = barPointOf(0);
    bgtest::playOnFrom({{0, bar, 1}, {0, 12, 1}, {0, 10, 1}, {0, 8, 1}, {0, 6, 1}, {0, 13, 5}, {0, 24, 2}, {0, 16, 3},
                        {1, 22, 1}, {1, 9, 1}, {1, 7, 1}, {1, 5, 1}, {1, 19, 4}, {1, 20, 4}, {1, 21, 3}}, 0);
    check("the position set");
    choose(kBoardMenu, kSetUpBoardItem);
    ASSERT_TRUE(isSet(gBoardSetupMode));
    expectFits(kBoard, "the board in set-up mode");
    click(kBoard, kSetupDone);
    ASSERT_EQ(front(), kSetupWindow);
    click(kSetupWindow, kDiceRolled);
    pick(kSetupWindow, kDie1, 3);
    pick(kSetupWindow, kDie2, 3);
    click(kSetupWindow, kHumanOnRoll);
    expectFits(kSetupWindow, "the set-up window with the dice shown");
    click(kSetupWindow, 1);
    ASSERT_FALSE(isSet(gBoardSetupMode));
    ASSERT_TRUE(humanMoving()) << "the human has no 3-3 to play";

    click(kBoard, kSuggestionsButton);
    ASSERT_EQ(front(), kSuggestions);
    expectFits(kSuggestions, "the suggestions for 3-3");
    bool hitsFour = false;
    for (int id = 113; id <= 115; ++id) {
        const std::string row = platform::getControlText(kSuggestions, id);
        hitsFour = hitsFour || std::count(row.begin(), row.end(), '*') == 4;
    }
    EXPECT_TRUE(hitsFour) << "no listed play hits four times: " << platform::getControlText(kSuggestions, 113);
    click(kSuggestions, 1);
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
}

INSTANTIATE_TEST_SUITE_P(Acceptance, ToolWindowsText, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Language" + std::to_string(info.param); });

} // namespace
} // namespace acceptance
