#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/PositionFacts.h"
#include "analysis/TakeDecision.h"
#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "engine/MoveSearch.h"
#include "model/GameState.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "tests/engine/ReferencePlays.h"
#include "tests/support/Reset.h"

using namespace bgtest;

namespace {

std::vector<std::string> gMessages;

EngineStateRec stateFor(int die1, int die2, bool firstMove = false)
{
    EngineStateRec s;
    s.cubeValue = 1;
    s.cubeOwner = 2;
    s.die1 = static_cast<std::int16_t>(die1);
    s.die2 = static_cast<std::int16_t>(die2);
    s.firstMove = firstMove ? -1 : 0;
    s.personality = 2;
    return s;
}

// Plays the recorded steps of a table entry on a position; false when a step is not a legal move.
bool playEntry(const BestMoveRec& e, Position& b)
{
    for (int i = 1; i <= e.diceUsed; ++i) {
        const BestMoveStepRec& s = e.steps[i];
        int from = s.fromPoint == 25 ? 0 : s.fromPoint;
        int die = (s.fromPoint == 25 ? 25 : s.fromPoint) - (s.toPoint == 27 ? 0 : s.toPoint);
        if (s.toPoint == 27) {
            // Borne off: any die at least the distance; find one the rules accept.
            bool ok = false;
            for (int d = die; d <= 6 && !ok; ++d) {
                Position t = b;
                if (referenceMove(t, from, d, false)) {
                    b = t;
                    ok = true;
                }
            }
            if (!ok) return false;
        } else if (!referenceMove(b, from, die, false)) {
            return false;
        }
    }
    return true;
}

class MoveChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        gMessages.clear();
        services::hooks().showInformationMessage = [](std::string_view t) { gMessages.emplace_back(t); };
    }
    int decide(const Position& p, int die1, int die2, int skill = 5, bool firstMove = false,
               std::uint8_t advice = 0, int player = 1)
    {
        return makeComputerDecision(engine::_engineMove, toBoard(p), stateFor(die1, die2, firstMove),
                                    static_cast<std::int16_t>(player), advice, static_cast<std::int16_t>(skill), 2);
    }
};

bool tablesEmpty()
{
    for (int k = 0; k <= 6; ++k)
        if (holdsPlay(bestMoves[k]) || holdsPlay(bestMovesDisplay[k])) return false;
    return bestMoves[0].totalScore == -999.0f && bestMovesDisplay[0].totalScore == -999.0f;
}

} // namespace

TEST_F(MoveChoiceTest, NoLegalPlayLeavesBothTablesEmpty)
{
    Position p{};
    p[0] = -1;
    for (int q = 19; q <= 24; ++q) p[q] = 2;
    p[6] = -14;
    decide(p, 6, 3);
    EXPECT_TRUE(tablesEmpty());
}

// A die outside 1..6 would put a man on index 25 and lose it: the entry chooses no play.
TEST_F(MoveChoiceTest, DiceOutsideOneToSixChooseNoPlay)
{
    for (auto [d1, d2] : {std::pair{0, 3}, {3, 0}, {7, 2}, {-1, -1}}) {
        decide(startPosition(), d1, d2);
        EXPECT_TRUE(tablesEmpty()) << d1 << "-" << d2;
        EXPECT_EQ(toPosition(gEngineBoard), startPosition());
    }
}

TEST_F(MoveChoiceTest, RacePhaseMarksContactBroken)
{
    Position p{};
    p[6] = -5;
    p[5] = -5;
    p[3] = -5;
    p[20] = 8;
    p[22] = 7;
    decide(p, 4, 2);
    EXPECT_TRUE(isSet(gRacePhase));
    EXPECT_EQ(gContactBreakable, kTrue);
    EXPECT_TRUE(holdsPlay(bestMoves[0]));
}

// In a race either die bears off the last man but not both: the play must use the larger die, also when
// the smaller is listed first (the human is then told to move six pips, not five).
TEST_F(MoveChoiceTest, ARaceStillPlaysTheLargerOfTwoDiceThatCannotBothBePlayed)
{
    Position p{};
    p[3] = -1;
    p[20] = 8;
    p[22] = 7;
    for (auto [d1, d2] : {std::pair{5, 6}, {6, 5}}) {
        decide(p, d1, d2);
        ASSERT_TRUE(isSet(gRacePhase));
        for (const BestMoveTable* t : {&bestMoves, &bestMovesDisplay}) {
            ASSERT_TRUE(holdsPlay((*t)[0])) << d1 << "-" << d2;
            EXPECT_EQ((*t)[0].pipsPlayed, 6) << d1 << "-" << d2;
            EXPECT_EQ((*t)[0].steps[1].dieIndex, d1 == 6 ? 0 : 1) << d1 << "-" << d2;
            for (int k = 1; k <= 5; ++k) EXPECT_FALSE(holdsPlay((*t)[k])) << d1 << "-" << d2 << " entry " << k;
        }
    }
}

TEST_F(MoveChoiceTest, OpeningRollTakesTheBookOnlyAtTheTopSkill)
{
    decide(startPosition(), 3, 1, 5, true);
    EXPECT_EQ(bestMoves[0].totalScore, 99.0f);
    EXPECT_EQ(bestMovesDisplay[0].totalScore, 99.0f);
    EXPECT_EQ(bestMoves[0].steps[1].fromPoint, 8);
    EXPECT_EQ(bestMoves[0].steps[1].toPoint, 5);
    EXPECT_EQ(bestMoves[0].steps[2].fromPoint, 6);
    EXPECT_EQ(bestMoves[0].steps[2].toPoint, 5);
    decide(startPosition(), 3, 1, 4, true);
    for (int k = 0; k <= 5; ++k) EXPECT_NE(bestMoves[k].totalScore, 99.0f);
    decide(startPosition(), 3, 1, 5, false);
    for (int k = 0; k <= 5; ++k) EXPECT_NE(bestMoves[k].totalScore, 99.0f);
}

// The computer plays bestMoves entry 0: over random positions it is always a legal play of the roll.
TEST_F(MoveChoiceTest, TheChosenPlayIsAlwaysLegal)
{
    std::mt19937 rng(77);
    const Kind kinds[] = {Kind::middleGame, Kind::bar, Kind::bearOff, Kind::blocked};
    for (int n = 0; n < 200; ++n) {
        Position start = randomPosition(rng, kinds[n % 4]);
        for (int d1 = 1; d1 <= 6; ++d1)
            for (int d2 = d1; d2 <= 6; ++d2)
                for (int skill : {1, 5}) {
                    decide(start, d1, d2, skill);
                    int pips = 0;
                    std::set<Position> legal = referencePlays(start, d1, d2, false, pips);
                    if (legal.empty()) {
                        ASSERT_FALSE(holdsPlay(bestMoves[0]));
                        continue;
                    }
                    for (const BestMoveTable* t : {&bestMoves, &bestMovesDisplay}) {
                        ASSERT_TRUE(holdsPlay((*t)[0])) << n << " " << d1 << "-" << d2;
                        Position after = start;
                        ASSERT_TRUE(playEntry((*t)[0], after)) << n << " " << d1 << "-" << d2;
                        ASSERT_EQ(legal.count(after), 1u) << n << " " << d1 << "-" << d2;
                        ASSERT_EQ((*t)[0].pipsPlayed, pips);
                    }
                }
    }
}

TEST_F(MoveChoiceTest, TheSideArgumentDoesNotChangeAMoveChoice)
{
    Position p = startPosition();
    p[8] = -2;
    p[5] = -1;
    decide(p, 6, 4, 5, false, 0, 1);
    BestMoveTable first = bestMoves;
    decide(p, 6, 4, 5, false, 0, 0);
    // The personality field of the request is never read: the argument counts.
    EngineStateRec s = stateFor(6, 4);
    s.personality = 3;
    makeComputerDecision(engine::_engineMove, toBoard(p), s, 0, 0, 5, 2);
    for (int k = 0; k <= 6; ++k) {
        EXPECT_EQ(bestMoves[k].totalScore, first[k].totalScore);
        EXPECT_EQ(bestMoves[k].steps[1].fromPoint, first[k].steps[1].fromPoint);
        EXPECT_EQ(bestMoves[k].steps[2].toPoint, first[k].steps[2].toPoint);
    }
}

TEST_F(MoveChoiceTest, UnknownActionsOnlyCopyTheRequest)
{
    decide(startPosition(), 4, 2);
    BestMoveTable before = bestMoves;
    Position p = startPosition();
    p[3] = -1;
    p[6] = -4;
    for (int action : {4, 0, 9, -3, 100}) {
        EngineStateRec s = stateFor(5, 1, true);
        s.cubeOwner = 1;
        makeComputerDecision(static_cast<std::int16_t>(action), toBoard(p), s, 0, 0, 5, 2);
        EXPECT_EQ(toPosition(gEngineBoard), p);
        EXPECT_EQ(gEngineStateCopy.die1, 5);
        EXPECT_EQ(gEngineCubeOwner, 1);
        EXPECT_EQ(gEngineFirstMove, 255);
        for (int k = 0; k <= 6; ++k) EXPECT_EQ(bestMoves[k].totalScore, before[k].totalScore);
    }
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(MoveChoiceTest, OfferConcessionClearsTheOfferFlagAndBlotRiskShowsOneWindow)
{
    gGame.engineOffersConcession = kTrue;
    makeComputerDecision(engine::_engineOfferConcession, toBoard(startPosition()), stateFor(1, 1), 1, 0, 5, 2);
    EXPECT_EQ(gGame.engineOffersConcession, kFalse);
    makeComputerDecision(engine::_engineBlotRisk, toBoard(startPosition()), stateFor(1, 1), 1, 0, 5, 2);
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_NE(gMessages[0].find("H blot risk:"), std::string::npos);
    EXPECT_NE(gMessages[0].find("\rC blot risk:"), std::string::npos);
}

// The mover's men on the bar stand at index 0 but are its rearmost men: they count as far from home.
TEST_F(MoveChoiceTest, FindBackMenCountsTheMoverBarMen)
{
    SignedBoard b;
    b[0] = -2;
    b[3] = -13;
    b[20] = 5;
    gBoardBeforePlay = b;
    gRemainingRolls[0] = 5.0f;
    // Two men at 25: (2 x 19) / 8.33333 + 1.4 rounds to 6, against 5 rolls for the opponent.
    EXPECT_EQ(findBackMen(), kTrue);
    gRemainingRolls[0] = 7.5f;
    EXPECT_EQ(findBackMen(), kFalse);
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(MoveChoiceTest, FindBackMenReportsASideWithoutMen)
{
    SignedBoard b;
    b[20] = 5;
    gBoardBeforePlay = b;
    findBackMen();
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(gMessages[0].rfind("Error 25 - Something is wrong, please take a screenshot and email it to", 0), 0u);
    gMessages.clear();
    b[20] = 0;
    b[5] = -3;
    gBoardBeforePlay = b;
    findBackMen();
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(gMessages[0].rfind("Error 26 - ", 0), 0u);
}

TEST_F(MoveChoiceTest, FindBackMenRoundsBothRollCountsToTheNearestWholeNumber)
{
    // One man on 11 and one on 7: 5 / 8.33333 + 0.5 = 1.1, and 1.1 + 1.4 rounds up to 3 rolls home.
    // The boards alternate, so each call works on the position it is given.
    SignedBoard slow;
    slow[11] = -1;
    slow[7] = -1;
    slow[1] = -13;
    slow[20] = 15;
    // One man on 10: 4 / 8.33333 + 1.4 rounds to 2.
    SignedBoard quick;
    quick[10] = -1;
    quick[1] = -14;
    quick[20] = 15;
    struct Case {
        const SignedBoard* board;
        float opponentRolls;   // less 0.1, rounded
        bool tooSlow;
    };
    const Case cases[] = {
        {&slow, 3.0f, true},     // 3 against 3
        {&quick, 3.0f, false},   // 2 against 3
        {&slow, 3.5f, true},     // 3.4 rounds down
        {&quick, 2.5f, true},    // 2.4 rounds down
        {&slow, 3.65f, false},   // 3.55 rounds up
        {&quick, 2.65f, false},
    };
    for (const Case& c : cases) {
        gBoardBeforePlay = *c.board;
        gRemainingRolls[0] = c.opponentRolls;
        EXPECT_EQ(findBackMen(), c.tooSlow ? kTrue : kFalse)
            << (c.board == &slow ? "slow " : "quick ") << c.opponentRolls;
    }
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(MoveChoiceTest, AssessRaceWantsARaceOnlyWhenBehindWithOneManToPass)
{
    // Before the roll: the mover's men far from home, so findBackMen finds it too slow.
    SignedBoard before;
    before[10] = -10;
    before[5] = -5;
    before[6] = 10;
    before[20] = 5;
    gBoardBeforePlay = before;
    gRemainingRolls[0] = 3.0f;
    gRacePhase = kFalse;
    gMoverPips = 125;
    CpipAdvantageStart = 0;
    RollsAheadStart = 0.0f;
    gDiceTotal = 8;
    gMoverBackPoint = 10;
    gOpponentBackPoint = 6;
    gContactBreakable = kTrue;
    SignedBoard after;
    after[7] = 1;  // one opponent man between the two rearmost men
    gAnalysisBoard = after;
    assessRace();
    EXPECT_EQ(gRaceWanted, kTrue);
    EXPECT_EQ(gTrailingInRace, 0);

    gAnalysisBoard[8] = 1;  // two men to pass
    assessRace();
    EXPECT_EQ(gRaceWanted, kFalse);
    gAnalysisBoard[8] = 0;
    gRemainingRolls[0] = 12.0f;  // the opponent is far from finishing: not too slow
    assessRace();
    EXPECT_EQ(gRaceWanted, kFalse);
    // A clear race lead wants the race on its own; a clear deficit marks the mover as trailing.
    RollsAheadStart = 2.0f;
    assessRace();
    EXPECT_EQ(gRaceWanted, kTrue);
    RollsAheadStart = 0.0f;
    CpipAdvantageStart = -30;
    assessRace();
    EXPECT_EQ(gTrailingInRace, -1);
}

// The cube answers land in the game state, the same whichever side the player argument names.
TEST_F(MoveChoiceTest, CubeAnswersLandInTheGameStateForEitherPlayerArgument)
{
    std::mt19937 rng(31);
    int doubles = 0, takes = 0, passes = 0;
    for (int n = 0; n < 120; ++n) {
        Position p = randomPosition(rng, n % 2 == 0 ? Kind::middleGame : Kind::bearOff);
        EngineStateRec s = stateFor(3, 1);
        s.cubeValue = 1;
        s.cubeOwner = 2;
        std::int16_t doubled[2], took[2];
        for (int player = 0; player <= 1; ++player) {
            gGame.engineDoubles = 7;  // must be overwritten with -1 or 0
            makeComputerDecision(engine::_engineDouble, toBoard(p), s, static_cast<std::int16_t>(player), 0, 5, 2);
            doubled[player] = gGame.engineDoubles;
            ASSERT_TRUE(gGame.engineDoubles == -1 || gGame.engineDoubles == 0) << n;
            s.cubeValue = 2;
            makeComputerDecision(engine::_engineTake, toBoard(p), s, static_cast<std::int16_t>(player), 0, 5, 2);
            s.cubeValue = 1;
            took[player] = gGame.engineTakes;
            ASSERT_EQ(gGame.engineTakes, gTakeDecision) << n;
            ASSERT_TRUE(gGame.engineTakes == 255 || gGame.engineTakes == 0) << n;
        }
        EXPECT_EQ(doubled[0], doubled[1]) << n;
        EXPECT_EQ(took[0], took[1]) << n;
        doubles += doubled[1] == -1;
        (took[1] == 255 ? takes : passes) += 1;
    }
    // The sample holds both kinds of answer, so the comparisons above are not vacuous.
    EXPECT_GT(doubles, 0);
    EXPECT_GT(takes, 0);
    EXPECT_GT(passes, 0);
}
