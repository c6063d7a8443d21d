/*
 * Checks how dice are shown and marked as used, in the tray places, on the board and in the move
 * record, and which sound a landing man makes. Hooks collect the greyed dice and the sounds in two
 * lists, in the order of the calls. Marking takes its input from globals that a move leaves
 * behind, so the tests set gDiceUsedByMove and gSingleDieUsed first and then read the dice, the
 * current move and turn records and the pips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/DiceOnBoard.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "tests/support/Reset.h"

namespace {

struct DiceOnBoard : ::testing::Test {
    std::vector<int> drawnUsed;
    std::vector<int> sounds;

    void SetUp() override
    {
        bgtest::resetAllRecords();
        drawnUsed.clear();
        sounds.clear();
        services::hooks().drawUsedDie = [this](int die) { drawnUsed.push_back(die); };
        services::hooks().playSoundAfterPrevious = [this](int sound) { sounds.push_back(sound); };
        // Turn 5 and move 9 are the current records; the tests below address gTurns[5] and
        // gMoves[9] directly and depend on these two values.
        gGame.turnIndex = 5;
        gGame.moveIndex = 9;
    }

    // Four values mean a double and two an ordinary roll; only the number of values decides, not
    // whether they are equal.
    static void roll(std::initializer_list<int> values)
    {
        int k = 0;
        for (int v : values) gDice[k++].value = static_cast<std::int16_t>(v);
        gDoublesRolled = toFlag(values.size() == 4);
    }
    static std::vector<int> usedDice()
    {
        std::vector<int> used;
        for (int k = 0; k <= 3; ++k)
            if (isSet(gDice[k].used)) used.push_back(k);
        return used;
    }
    // Gives the dice flagged in the current move record, in rising order, to set beside usedDice,
    // which reads the dice themselves.
    static std::vector<int> flaggedInMove()
    {
        std::vector<int> flagged;
        for (int k = 0; k <= 3; ++k)
            if (gMoves[gGame.moveIndex].diceUsed[k] == kTrue) flagged.push_back(k);
        return flagged;
    }
};

TEST_F(DiceOnBoard, TrayPlacesHideTheMoversLastRollOrPlaceZeroAtTheOpening)
{
    struct Case {
        const char* name;
        int mover;
        bool opening;
        bool on;
        bool hidden[2][2];  // [side][place]
    };
    // In the opening roll place 0 of both sides is hidden whoever is the mover, since each side
    // throws one die.
    const Case cases[] = {
        {"side 0 to move", 0, false, true, {{true, true}, {false, false}}},
        {"side 1 to move", 1, false, true, {{false, false}, {true, true}}},
        {"opening roll", 1, true, true, {{true, false}, {true, false}}},
        {"off shows all four", 1, true, false, {{false, false}, {false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All places start as hidden and diceShowing starts as the opposite of the wanted state,
        // so a place expected to show, and the flag, pass only if the call writes them.
        for (auto& side : gDiceSlots)
            for (auto& place : side) place.used = kTrue;
        gGame.diceShowing = toFlag(!c.on);
        gGame.sideToMove = static_cast<std::int16_t>(c.mover);
        gGame.openingRollPending = toFlag(c.opening);
        showDiceSlots(c.on);
        EXPECT_EQ(gGame.diceShowing, toFlag(c.on));
        for (int side = 0; side <= 1; ++side)
            for (int place = 0; place <= 1; ++place)
                EXPECT_EQ(gDiceSlots[side][place].used, toFlag(c.hidden[side][place])) << side << "/" << place;
    }
}

TEST_F(DiceOnBoard, MarkingDiceUsedTakesOneDieByItsIndexOrTheLastDiceDown)
{
    struct Case {
        const char* name;
        std::vector<int> dice;
        std::vector<int> alreadyUsed;
        int usedByMove;
        int singleDie;
        std::vector<int> marked;   // in the order they are drawn greyed
        int pips;
    };
    // A single die of an ordinary roll is taken by singleDie; in every other case the dice go from
    // the highest unused index down. With dice 3 and 2 of 4-4 already used, a move of four dice
    // finds only 1 and 0: 8 pips are added, yet the turn's count still rises by 4.
    const Case cases[] = {
        {"one die of 6-2 by its index", {6, 2}, {}, 1, 0, {0}, 6},
        {"the other die of 6-2", {6, 2}, {0}, 1, 1, {1}, 2},
        {"both dice combined: die 1 first", {6, 2}, {}, 2, 0, {1, 0}, 8},
        {"one die of a double: the highest unused, not the index", {3, 3, 3, 3}, {3}, 1, 0, {2}, 3},
        {"three dice of a double", {5, 5, 5, 5}, {}, 3, 0, {3, 2, 1}, 15},
        {"more dice than are left: stops after die 0", {4, 4, 4, 4}, {3, 2}, 4, 0, {1, 0}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks add up in the dice, the move record and the drawn list, so each case needs its own
        // fresh set-up.
        SetUp();
        int k = 0;
        for (int v : c.dice) gDice[k++].value = static_cast<std::int16_t>(v);
        gDoublesRolled = toFlag(c.dice.size() == 4);
        for (int u : c.alreadyUsed) gDice[u].used = kTrue;
        // Starting from 1 and 4 instead of zero shows that marking adds to the turn's dice count
        // and the pips and does not overwrite them.
        gTurns[5].diceMovesUsed = 1;
        gPipsMovedThisTurn = 4;
        gDiceUsedByMove = static_cast<std::int16_t>(c.usedByMove);
        gSingleDieUsed = static_cast<std::int16_t>(c.singleDie);

        markDiceUsed();

        EXPECT_EQ(drawnUsed, c.marked);
        std::vector<int> flagged = flaggedInMove();
        std::vector<int> expectedFlags = c.marked;
        // The marks are listed in drawing order, for instance 1 then 0, but the flags are
        // collected by rising index, so they are sorted before the comparison.
        std::sort(expectedFlags.begin(), expectedFlags.end());
        EXPECT_EQ(flagged, expectedFlags);
        std::vector<int> expectedUsed = c.alreadyUsed;
        expectedUsed.insert(expectedUsed.end(), c.marked.begin(), c.marked.end());
        std::sort(expectedUsed.begin(), expectedUsed.end());
        EXPECT_EQ(usedDice(), expectedUsed);
        EXPECT_EQ(gPipsMovedThisTurn, 4 + c.pips);
        EXPECT_EQ(gTurns[5].diceMovesUsed, 1 + c.usedByMove) << "the turn counts the move's dice whatever was left";
        EXPECT_EQ(gMoves[8].diceUsed[0], kFalse) << "only the current move record";
    }
}

TEST_F(DiceOnBoard, TwoMenMovedOneDieEachOfADoubleMarkDiceThreeThenTwo)
{
    roll({2, 2, 2, 2});
    for (int move = 0; move < 2; ++move) {
        // The single die index stays 0 in both calls; for a double it is ignored, and the second
        // call finds die 3 used and takes die 2.
        gDiceUsedByMove = 1;
        gSingleDieUsed = 0;
        markDiceUsed();
    }
    EXPECT_EQ(drawnUsed, (std::vector<int>{3, 2}));
    EXPECT_EQ(gPipsMovedThisTurn, 4);
}

TEST_F(DiceOnBoard, ReplayedMoveShowsTheDiceItsRecordFlags)
{
    roll({6, 1});
    // The flags name dice 1 and 3 although only two values were rolled: the record alone decides
    // which dice are shown used.
    gMoves[9].diceUsed[1] = kTrue;
    gMoves[9].diceUsed[3] = kTrue;
    gTurns[5].diceMovesUsed = 2;
    markDiceUsedFromMoveRecord();
    EXPECT_EQ(usedDice(), (std::vector<int>{1, 3}));
    EXPECT_EQ(drawnUsed, (std::vector<int>{1, 3}));
    EXPECT_EQ(gTurns[5].diceMovesUsed, 2) << "nothing is counted again";
    EXPECT_EQ(gPipsMovedThisTurn, 0);
}

TEST_F(DiceOnBoard, LandingSoundDependsOnThePlaceAndTheFirstManInATray)
{
    struct Case {
        int place;
        int trayCount;
        int sound;
    };
    // Places 0 and 25 give sound 1 and points give sound 0. A tray gives 1 when it holds one man
    // and 2 when it holds more, so the count must already include the man who has just landed.
    const Case cases[] = {{0, 0, 1}, {25, 0, 1}, {7, 0, 0}, {24, 0, 0}, {26, 1, 1}, {26, 2, 2}, {27, 1, 1}, {27, 9, 2}};
    gSoundSpeech.sound = kTrue;
    gSoundSpeech.pieceSound = kTrue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        sounds.clear();
        gPoints[26].count = gPoints[27].count = static_cast<std::int16_t>(c.trayCount);
        playLandingSound(c.place);
        EXPECT_EQ(sounds, std::vector<int>{c.sound});
    }
    // Either switch turned off is enough to silence the landing.
    for (auto [sound, piece] : {std::pair{kFalse, kTrue}, std::pair{kTrue, kFalse}}) {
        sounds.clear();
        gSoundSpeech.sound = sound;
        gSoundSpeech.pieceSound = piece;
        playLandingSound(7);
        EXPECT_TRUE(sounds.empty());
    }
}

TEST_F(DiceOnBoard, HiddenRolloutIsARolloutThatDoesNotShowItsGames)
{
    EXPECT_FALSE(hiddenRolloutRuns());
    gRolloutRunning = kTrue;
    EXPECT_TRUE(hiddenRolloutRuns()) << "no rollout set-up installed: the games are not shown";
    services::hooks().rolloutShowsGames = [] { return true; };
    EXPECT_FALSE(hiddenRolloutRuns());
}

TEST_F(DiceOnBoard, InstalledServicesReachTheTrayPlaces)
{
    installDiceServices();
    gGame.sideToMove = 1;
    // The call goes through the service and not straight to the model, so the places change only
    // if installDiceServices has connected the two.
    services::showDiceSlots(true);
    EXPECT_EQ(gGame.diceShowing, kTrue);
    EXPECT_EQ(gDiceSlots[1][0].used, kTrue);
    EXPECT_EQ(gDiceSlots[0][0].used, kFalse);
}

} // namespace
