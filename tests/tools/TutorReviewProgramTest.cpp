// The tutor's review in the whole program: the user rolls, drags a weaker play than the best onto the
// board, clicks Done, and reads the review the tutor opens, in each language of the program.
#include <string>

#include "engine/EngineRecords.h"
#include "model/GameState.h"
#include "model/ProgramConstants.h"
#include "model/MessageTable.h"
#include "tests/support/BoardInput.h"
#include "tests/support/TextFit.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kReviewWindow = 233;
constexpr int kRollButton = 3;
constexpr int kDoneButton = 14;
constexpr int kOk = 1;
constexpr int kBack = 2;

class TutorReviewProgram : public ProgramTest {};

// Both buttons under the list stand whole inside the window, however long the back button's words are,
// and the back button takes the play back.
TEST_F(TutorReviewProgram, BothButtonsStandWholeInTheWindowInEveryLanguage)
{
    for (int language = 1; language <= 6; ++language) {
        if (language > 1) restart();
        // The tutor reviews every play but the best, dragged man by man.
        startAsUsual({"LANGUAGE  " + std::to_string(language), "TUTORACTIVE  -1", "TUTORDISPLAY  5", "MOVEMETHOD  1",
                      "AUTOPASS  -1", "CUBEUSED  0"});
        const std::string where = gLanguages[language].name.str();
        ASSERT_EQ(platform::frontWindow(), 1) << where;
        playOnFromTheStart(0);
        clickControl(1, kRollButton);
        ASSERT_TRUE(isSet(gGame.diceShowing)) << where;
        const boardinput::Snapshot rolled = boardinput::snapshot();
        boardinput::Hand hand;
        for (const boardinput::Step& step : boardinput::stepsOf(bestMovesDisplay[2], 0)) {
            hand.drag(boardinput::manAt(step.from), boardinput::landingOn(step.to));
            settle();
        }
        if (platform::frontWindow() == 1 && platform::isControlShown(1, kDoneButton)) clickControl(1, kDoneButton);
        ASSERT_EQ(platform::frontWindow(), kReviewWindow) << where << ": the review of the third best play";
        keepPicture(kReviewWindow, "tutor-review-" + where);

        const QRect room = platform::windowContent(kReviewWindow)->rect();
        for (const int button : {kOk, kBack}) {
            const QRect placed = platform::controlWidget(kReviewWindow, button)->geometry();
            EXPECT_TRUE(room.contains(placed)) << where << ": button " << button << " at " << placed.x() << ","
                                               << placed.y() << " " << placed.width() << "x" << placed.height()
                                               << " in a window " << room.width() << " wide";
        }
        const std::vector<textfit::Problem> problems = textfit::checkWindow(kReviewWindow);
        EXPECT_TRUE(problems.empty()) << where << ":\n" << textfit::describe(problems);
        EXPECT_EQ(platform::getControlText(kReviewWindow, kBack), std::string(messageText(344))) << where;

        clickControl(kReviewWindow, kBack);
        EXPECT_EQ(platform::frontWindow(), 1) << where;
        EXPECT_EQ(boardinput::describe(boardinput::snapshot()), boardinput::describe(rolled))
            << where << ": the men stand again where they stood after the roll";
    }
}

} // namespace
} // namespace bgtest
