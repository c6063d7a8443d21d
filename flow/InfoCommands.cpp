/*
 * Answers the player's information commands: it computes counts or asks the engine, then words the
 * result for the status line.
 */
#include "flow/InfoCommands.h"

#include <array>
#include <string>

#include "analysis/PipCount.h"
#include "engine/RemainingRolls.h"
#include "flow/CubeCode.h"
#include "flow/FlowEngine.h"
#include "flow/FlowRecords.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/SignedBoard.h"
#include "platform/core/NumberText.h"

using namespace flow;

namespace {
std::string label(int side)
{
    // Two humans are told apart by name; against the computer fixed messages label the sides.
    if (gGame.twoHumans == kTrue) return std::string(gPlayers[side].name.view());
    return msg(side == 1 ? 82 : 83);
}

std::string count(int value) { return platform::numToString(value); }

std::string twoSides(const std::string& side1, const std::string& side0)
{
    return label(1) + " " + side1 + "  " + label(0) + " " + side0;
}
} // namespace

void showPipCount()
{
    countPips();
    // Holding Command copies the adjusted counts over gPipCounts itself, so they stay there after
    // the message.
    if (isModifierKeyDown(services::Modifier::command)) gPipCounts = gAdjustedPipCounts;
    showStatusMessage(msg(8) + ": " + twoSides(count(gPipCounts[1]), count(gPipCounts[0])), false);
}

void showRollsLeft()
{
    // Against the computer the board is always converted from side 0's view.
    const int side = gGame.twoHumans == kTrue ? gGame.sideToMove : 0;
    convertBoardRowsForPlayer(side, gPlayers[side].direction);
    computeRemainingRolls(gSignedBoard, gRemainingRollsShown);
    auto value = [](int side) {
        // Between two humans the results are looked up by the player's direction, not by side
        // number.
        const int entry = gGame.twoHumans == kTrue ? gPlayers[side].direction : side;
        return platform::formatPicture(gRemainingRollsShown[entry], "##.#");
    };
    showStatusMessage(msg(98) + " " + twoSides(value(1), value(0)), false);
}

void showCubeAdvice(int kind)
{
    if (kind == 0) {
        // A refusal has already shown its reason.
        if (!humanMayDouble()) return;
        // Skill and personality are fixed at 5 and 2, so advice does not follow the opponent's
        // chosen level.
        askEngine(engine::_engineDouble, 0, 0, 1, 0, 5, 2, 0);
        showStatusMessage(msg(gGame.engineDoubles != 0 ? 143 : 144), true);
        // Cleared so that advice to the human is not left behind as a wish to double.
        gGame.engineDoubles = 0;
        return;
    }
    // The side not on move is the one answering the double.
    const int answering = 1 - gGame.sideToMove;
    const int mirror = gGame.twoHumans == kTrue && gPlayers[answering].direction == 1 ? 1 : 0;
    askEngine(engine::_engineTake, 0, mirror, 0, 0, 5, 2, 0);
    showStatusMessage(msg(gGame.engineTakes == kTrue ? 145 : 146), true);
}

void showStatusReport()
{
    askEngine(engine::_engineProjectWinner, gGame.sideToMove, 0, 0, kTrue, 5, 2);
}
