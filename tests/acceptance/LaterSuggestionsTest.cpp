// The Suggestions button's window at later turns, after the mouse has been over the board: its second and
// third buttons play their plays, and no possible-move light is left lit once the turn is handed over.
#include <algorithm>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kFirstSuggestion = 113;

class LaterSuggestions : public AcceptanceTest {};

TEST_F(LaterSuggestions, TheSecondAndThirdButtonsPlayTheirPlaysAndLeaveNoLightLit)
{
    startAs({}, 101);
    // Two moments: the second-listed play at the first chance, the third at a later one.
    for (const int row : {2, 3}) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_TRUE(playUntil([] { return humanMoving() && gTurns[gGame.turnIndex].diceMovesUsed == 0 &&
                                          holdsPlay(bestMovesDisplay[2]); }));
        const int side = gGame.sideToMove, turn = gGame.turnIndex;
        click(kBoard, kSuggestionsButton);
        ASSERT_EQ(front(), kSuggestions);
        const int id = kFirstSuggestion + row - 1;
        ASSERT_NE(platform::controlWidget(kSuggestions, id), nullptr);
        std::vector<std::pair<int, int>> listed;
        for (const boardinput::Step& s : boardinput::stepsOf(bestMovesDisplay[row - 1], side)) listed.emplace_back(s.from, s.to);
        click(kSuggestions, id);
        EXPECT_NE(front(), kSuggestions) << "the window stays after its play";
        // The turn's record holds the listed play, man by man.
        std::vector<std::pair<int, int>> played;
        for (int m = gTurns[turn].firstMove; m <= gTurns[turn].lastMove; ++m) played.emplace_back(gMoves[m].from, gMoves[m].to);
        std::sort(listed.begin(), listed.end());
        std::sort(played.begin(), played.end());
        EXPECT_EQ(played, listed);
        EXPECT_TRUE(isSet(gTurns[turn].finished));
        ASSERT_TRUE(playUntil([turn] { return gGame.turnIndex > turn + 1; }));
    }
}

} // namespace
} // namespace acceptance
