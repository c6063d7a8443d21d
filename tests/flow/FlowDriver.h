// Plays games headless through the turn machine: delivers the private events as the event loop would,
// answers the windows the flow opens, and makes the human's moves from the engine's legal plays.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/BoardHooks.h"
#include "engine/EngineRecords.h"
#include "flow/ButtonCode.h"
#include "flow/ConcedeCode.h"
#include "flow/FlowEngine.h"
#include "model/Dice.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "flow/ComputerTurn.h"
#include "flow/CubeCode.h"
#include "flow/EndOfGameFlow.h"
#include "flow/FlowHooks.h"
#include "flow/FlowInstall.h"
#include "flow/FlowRecords.h"
#include "flow/NewGame.h"
#include "flow/TurnMachine.h"
#include "model/DiceOnBoard.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/Random.h"
#include "tests/support/EnglishStart.h"
#include "tests/support/Reset.h"

namespace flowtest {

// Men of each side on the board and in the trays, and no place holding both sides.
inline std::string positionFault()
{
    int men[2] = {0, 0};
    for (int p = 0; p <= 27; ++p) {
        const PointRec& point = gPoints[p];
        if (point.count == 0) continue;
        if (point.owner != 0 && point.owner != 1) return "place " + std::to_string(p) + " has no owner";
        men[point.owner] += point.count;
        for (int s = 1; s <= point.count; ++s) {
            const int id = point.slots[s];
            if (id < 1 || id > 30 || gPieces[id].place != p || gPieces[id].side != point.owner)
                return "man " + std::to_string(id) + " misplaced on " + std::to_string(p);
        }
    }
    if (men[0] != 15 || men[1] != 15) return "men " + std::to_string(men[0]) + "/" + std::to_string(men[1]);
    return {};
}

struct Stack {
    int side;
    int place;
    int men;
};

// The men as listed; every man not listed lies in its side's tray.
inline void setPosition(std::initializer_list<Stack> stacks)
{
    clearBoard();
    for (const Stack& s : stacks) addPiecesToPoint(s.side, s.place, s.men);
    fillTraysWithMissingPieces();
}

// The next roll of the current turn gives these dice.
inline void presetDice(int die1, int die2)
{
    TurnRec& turn = gTurns[gGame.turnIndex];
    turn.dice[0] = static_cast<std::int16_t>(die1);
    turn.dice[1] = static_cast<std::int16_t>(die2);
    turn.dice[2] = die1 == die2 ? static_cast<std::int16_t>(die1) : 0;
    turn.dice[3] = die1 == die2 ? static_cast<std::int16_t>(die1) : 0;
}

// Two humans share the board, turned for the side to move or not.
inline void playTwoHumans(bool turnBoard)
{
    gGame.twoHumans = kTrue;
    gGame.flipBoardForTwoHumans = toFlag(turnBoard);
    gPlayers[1].kind = players::_human;
}

// A game under way: the opening made, the human (side 0) to roll.
inline void startMidGame()
{
    startNewGame(true);
    gGame.openingRollPending = kFalse;
    gGame.sideToMove = 0;
    gTurns[gGame.turnIndex].side = 0;
    setButtonsForTurn();
}

class FlowGame : public ::testing::Test {
protected:
    struct Seen {
        std::vector<std::string> status;
        std::vector<std::string> endGameTexts;
        int cubeDialogs = 0;
        int concedeOffers = 0;
        int reviews = 0;
        std::vector<int> events;
    } seen;

    // The human's answers.
    std::function<int()> pickPlay = [] { return 0; };     // rank of the display play to make
    std::function<bool()> takeDouble = [] { return true; };
    std::function<bool()> wantsToDouble = [] { return false; };
    bool cubeQuestionOpen = false;
    bool offerOpen = false;

    void SetUp() override
    {
        bgtest::startInEnglish();
        setDefaultOptions();
        setupPlayerInfo();
        installDiceServices();
        installFlowServices();
        // The board's piece moves ask the game flow whether a recorded move is being replayed.
        boardhooks::hooks().replayingMove = [] { return gReplayingMove == kTrue; };
        platform::seedRandom(7);
        fillDicePool();
        gPlayers[0].name = gDefaultPlayerNames[0].view();
        gPlayers[1].name = gDefaultPlayerNames[1].view();
        gRules.cubeUsed = kFalse;
        gMoving.moveDelay = 1;
        services::hooks().showStatusMessage = [this](std::string_view text, bool) {
            seen.status.emplace_back(text);
        };
        flow::Hooks& h = flow::hooks();
        h.endGameDialog = [this](std::string_view text) { seen.endGameTexts.emplace_back(text); };
        h.cubeDoubleDialog = [this](std::string_view) {
            ++seen.cubeDialogs;
            cubeQuestionOpen = true;
        };
        h.displayConcedeDialog = [this] {
            ++seen.concedeOffers;
            offerOpen = true;
        };
        h.showTutorReview = [this] { ++seen.reviews; };
    }

    // Shown after a name or opening the sentence.
    bool sawStatus(int message) const
    {
        const std::string text(messageText(message));
        for (const std::string& s : seen.status)
            if (s.find(text) != std::string::npos || s.find(capitalised(text)) != std::string::npos) return true;
        return false;
    }

    void deliver(int kind)
    {
        seen.events.push_back(kind);
        switch (kind) {
        case flow::_startComputerTurn: startComputerTurn(); break;
        case flow::_computerRollsAndMoves: computerRollsAndMoves(); break;
        case flow::_rollForHuman: rollForHuman(); break;
        case flow::_endOfGame: handleEndOfGame(); break;
        case flow::_okBtn:
            // The default command of the window in front: a take, or the next game.
            if (cubeQuestionOpen) {
                cubeQuestionOpen = false;
                humanTakesDouble(1);
            }
            break;
        default: break;
        }
    }

    // Runs queued steps; true when any ran.
    bool runEvents()
    {
        bool ran = false;
        platform::PrivateEvent event;
        while (platform::privateEvents().take(event)) {
            deliver(event.kind);
            ran = true;
        }
        return ran;
    }

    bool humanToMove() const { return gPlayers[gGame.sideToMove].kind == players::_human; }

    // One action of the human at the board, as a player would press the buttons.
    void humanActs()
    {
        if (cubeQuestionOpen) {
            cubeQuestionOpen = false;
            if (takeDouble()) humanTakesDouble(1);
            else humanDropsDouble();
            return;
        }
        if (offerOpen) {
            offerOpen = false;
            declineConcession(false);
            return;
        }
        if (gClickToContinue == kTrue) {
            handleRollButton();
            return;
        }
        if (!humanToMove()) return;
        if (gGame.diceShowing != kTrue) {
            if (isButtonShown(flow::_passCubeButton) && wantsToDouble()) {
                handlePassCubeButton();
                return;
            }
            ASSERT_TRUE(isButtonShown(flow::_rollButton) || gGame.openingRollPending == kTrue);
            handleRollButton();
            return;
        }
        if (isButtonShown(flow::_doneButton)) {
            madeGoodMove();
            return;
        }
        int k = pickPlay();
        if (k < 0 || k > 6 || !holdsPlay(bestMovesDisplay[k])) k = 0;
        ASSERT_TRUE(playRankedMove(k));
        checkEndOfMove(false);
    }

    // Plays until the game is over; false when it did not end within the steps.
    bool playToEnd(int maxSteps = 4000)
    {
        for (int step = 0; step < maxSteps; ++step) {
            if (runEvents()) continue;
            if (gGame.gameOver == kTrue) return true;
            const std::string fault = positionFault();
            if (!fault.empty()) {
                std::string last;
                for (int i = gGame.moveIndex - 4; i < gGame.moveIndex; ++i)
                    if (i >= 1)
                        last += " [" + std::to_string(gMoves[i].side) + ":" + std::to_string(gMoves[i].from) + "->" +
                                std::to_string(gMoves[i].to) + (gMoves[i].hit ? "*" : "") + "]";
                ADD_FAILURE() << fault << " at turn " << gGame.turnIndex << last;
                return false;
            }
            const int before = gGame.turnIndex;
            humanActs();
            if (::testing::Test::HasFatalFailure()) return false;
            (void)before;
        }
        return false;
    }
};

} // namespace flowtest
