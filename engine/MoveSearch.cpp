#include "engine/MoveSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/DoublingValue.h"
#include "analysis/PositionFacts.h"
#include "engine/BestMoves.h"
#include "engine/EveryLegalPlay.h"
#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "engine/OpeningBook.h"
#include "engine/PlayGenerator.h"
#include "model/GameState.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"

CandidateWatcher gCandidateWatcher = nullptr;

namespace {

bool validDie(int d) { return d >= 1 && d <= 6; }

void setDiceOfRoll(std::int16_t die1, std::int16_t die2)
{
    gMoveDice[1] = die1;
    gMoveDice[2] = die2;
    gMoveDice[3] = 0;
    gMoveDice[4] = 0;
    if (die1 == die2) {
        gMoveDice[3] = die1;
        gMoveDice[4] = die1;
        gDoublesRolled = kTrue;
    }
}

// What every pass does with one produced play.
// Per-candidate code: placed together in the hot text section, so the whole path stays in the instruction cache.
[[gnu::hot]]
void takePlay(std::int16_t player, std::int16_t skill, std::int16_t personality, std::int16_t cubeValue)
{
    if (isSet(gContactPass)) checkContactCleared();
    if (isSet(gMeasurePass)) gMaxPips = std::max(gMaxPips, gPlayPips);
    if (!isSet(gMeasurePass) && !isSet(gContactPass)) {
        gMaxDiceUsed = std::max(gMaxDiceUsed, gPlayDiceUsed);
        gMaxPips = std::max(gMaxPips, gPlayPips);
        if (gPlayDiceUsed >= gMaxDiceUsed && gPlayPips >= gMaxPips) {
            if (gCandidateWatcher && !gCandidateWatcher()) return;
            evaluateCandidatePlay(player, skill, personality, cubeValue);
        }
    }
}

// The plays of a roll in the order the generator gives them. The measure pass keeps them, and the
// contact and scoring passes, which would generate exactly the same sequence from the same position,
// roll and rearmost point (scoring changes none of the generator's inputs), replay them instead.
struct ProducedPlay {
    SignedBoard board;   // index 25: the opponent's men on the bar after the play
    platform::BoundedArray<std::int16_t, 0, 4> from;
    platform::BoundedArray<std::int16_t, 0, 4> dice;
    platform::BoundedArray<std::uint8_t, 0, 4> hit;
    std::int16_t diceUsed = 0;
    std::int16_t pips = 0;
    std::int16_t lastPips = 0;
    std::int16_t secondOrder = 0;
    std::int16_t opponentBar = 0;
    std::int16_t menLeft = 0;
    Flag hitInHome = kFalse;
    Flag found = kFalse;
    Flag done = kFalse;

    void keep()
    {
        board = gAnalysisBoard;
        from = gMoveFrom;
        dice = gMoveDice;
        hit = gMoveHit;
        diceUsed = gPlayDiceUsed;
        pips = gPlayPips;
        lastPips = gLastPlayPips;
        secondOrder = gSecondDiceOrder;
        opponentBar = gOpponentBarCount;
        menLeft = gMenLeftInPlay;
        hitInHome = gHitInHomeBoard;
        found = gPlayFound;
        done = gSearchDone;
    }
    void restore() const
    {
        gAnalysisBoard = board;
        gMoveFrom = from;
        gMoveDice = dice;
        gMoveHit = hit;
        gPlayDiceUsed = diceUsed;
        gPlayPips = pips;
        gLastPlayPips = lastPips;
        gSecondDiceOrder = secondOrder;
        gOpponentBarCount = opponentBar;
        gMenLeftInPlay = menLeft;
        gMenLeft[1] = menLeft;
        gHitInHomeBoard = hitInHome;
        gPlayFound = found;
        gSearchDone = done;
    }
};

struct PlaysOfRoll {
    bool valid = false;
    SignedBoard board;
    std::int16_t die1 = 0, die2 = 0, moverBackPoint = 0, menLeft = 0;
    std::vector<ProducedPlay> plays;   // grown once to the most plays seen, entries 0..count - 1 in use
    std::size_t count = 0;
    ProducedPlay end;   // the generator's state when it ended the search

    void keepPlay()
    {
        if (count == plays.size()) plays.emplace_back();
        plays[count++].keep();
    }

    bool isFor(std::int16_t d1, std::int16_t d2) const
    {
        return valid && die1 == d1 && die2 == d2 && moverBackPoint == gMoverBackPoint &&
               menLeft == gMenLeftBeforePlay[1] && board == gEngineBoard;
    }
};
PlaysOfRoll gPlaysOfRoll;

void showPositionError(const char* number)
{
    std::string text = std::string("Error ") + number +
                       " - Something is wrong, please take a screenshot and email it to " + std::string(gSupportEmail.view());
    showInformationMessage(text);
}

} // namespace

void chooseComputerMove(std::int16_t skill, std::uint8_t adviceMode, std::int16_t die1, std::int16_t die2,
                        std::int16_t cubeValue, std::int16_t personality)
{
    gSearchDie1 = die1;
    gSearchDie2 = die2;
    // A die outside 1..6 would move men off the board: no play is chosen for such a roll.
    if (!validDie(die1) || !validDie(die2)) {
        clearBestMoveTables();
        return;
    }
    gMaxPips = 0;
    gMeasurePass = kFalse;
    // The analysis' back-game check reads the race standing after this roll.
    gDiceTotal = static_cast<std::int16_t>(die1 == die2 ? 4 * die1 : die1 + die2);
    // Every search starts from an analysis with the shot counts, the first one after start-up too.
    gShotAnalysisWanted = kTrue;
    analyzePosition(1, skill);
    computePipDeltaAdj(skill, adviceMode, 0);
    measureMaxPips(1, skill, personality, die1, die2, cubeValue);
    testBreakContact(1, skill, personality, die1, die2, cubeValue);
    searchMoves(1, skill, personality, die1, die2, cubeValue);
    if (isSet(gEngineFirstMove) && skill > 4) {
        insertBookOpening(adviceMode, die1, die2);
        removeDuplicateMoves(bestMovesDisplay, 6);
    }
}

// Run in every phase: without it a roll of which only one die can be played could be scored, and
// played, with the smaller die.
void measureMaxPips(std::int16_t player, std::int16_t skill, std::int16_t personality, std::int16_t die1,
                    std::int16_t die2, std::int16_t cubeValue)
{
    gFirstHitPoint = 0;
    gMeasurePass = kTrue;
    searchMoves(player, skill, personality, die1, die2, cubeValue);
    gMeasurePass = kFalse;
}

void testBreakContact(std::int16_t player, std::int16_t skill, std::int16_t personality, std::int16_t die1,
                      std::int16_t die2, std::int16_t cubeValue)
{
    gContactBreakable = kFalse;
    if (isSet(gRacePhase)) {
        gContactBreakable = kTrue;
        return;
    }
    setDiceOfRoll(die1, die2);
    int total = 0;
    for (int k = 1; k <= gRollDiceCount; ++k) total += gMoveDice[k];
    gDiceTotal = static_cast<std::int16_t>(total);
    if (gDiceTotal >= gMoverContactPips) {
        gContactPass = kTrue;
        searchMoves(player, skill, personality, die1, die2, cubeValue);
        gContactPass = kFalse;
    }
}

[[gnu::hot]]
void searchMoves(std::int16_t player, std::int16_t skill, std::int16_t personality, std::int16_t die1,
                 std::int16_t die2, std::int16_t cubeValue)
{
    clearBestMoveTables();
    gSearchDone = kFalse;
    gMaxDiceUsed = 0;
    gSecondDiceOrder = 0;
    gLastPlayPips = 0;
    gPlayPips = 0;
    setDiceOfRoll(die1, die2);
    gDiceTotal = static_cast<std::int16_t>(gMoveDice[1] + gMoveDice[2] + gMoveDice[3] + gMoveDice[4]);
    gRollDiceCount = die1 == die2 ? 4 : 2;
    gPlayDiceUsed = gRollDiceCount;
    if (!isSet(gMeasurePass)) assessRace();

    const int barMen = std::max(0, -static_cast<int>(gEngineBoard[0]));
    gBarMenToEnter = static_cast<std::int16_t>(std::min<int>(barMen, gRollDiceCount));
    for (int k = 1; k <= 4; ++k) gMoveFrom[k] = gMoverBackPoint;
    for (int k = 1; k <= gBarMenToEnter; ++k) gMoveFrom[k] = engine::_barEntry;
    gPlayFound = kFalse;
    gAnalysisBoard = gEngineBoard;

    const bool fiveMen = isSet(gRules.fiveMenPerPoint);
    static EveryLegalPlay full;
    if (fiveMen) collectEveryPlay(full, die1, die2);

    // The generator's indices rest on dice of 1..6 and a rearmost point on the board.
    if (!validDie(die1) || !validDie(die2) || !SignedBoard::checkIndex(gMoverBackPoint)) {
        gSearchDone = kTrue;
        return;
    }
    if (!fiveMen && !isSet(gMeasurePass) && gPlaysOfRoll.isFor(die1, die2)) {
        for (std::size_t n = 0; n < gPlaysOfRoll.count; ++n) {
            gPlaysOfRoll.plays[n].restore();
            takePlay(player, skill, personality, cubeValue);
            if (isSet(gSearchDone)) return;
        }
        gPlaysOfRoll.end.restore();
        return;
    }
    const bool keep = !fiveMen && isSet(gMeasurePass);
    if (keep) {
        gPlaysOfRoll.valid = false;
        gPlaysOfRoll.count = 0;
    }

    while (!isSet(gSearchDone)) {
        gMenLeft[1] = gMenLeftBeforePlay[1];
        gMenLeftInPlay = gMenLeftBeforePlay[1];
        gHitInHomeBoard = kFalse;
        generateNextPlay(die1, die2);
        gAnalysisBoard[25] = gOpponentBarCount;
        gMenLeft[1] = gMenLeftInPlay;
        if (!isSet(gPlayFound)) continue;
        if (keep) gPlaysOfRoll.keepPlay();
        if (fiveMen) {
            if (!full.isLegal(gPlayDiceUsed, gPlayPips)) continue;
            full.produced.insert(gAnalysisBoard);
        }
        takePlay(player, skill, personality, cubeValue);
    }
    if (keep) {
        gPlaysOfRoll.end.keep();
        gPlaysOfRoll.board = gEngineBoard;
        gPlaysOfRoll.die1 = die1;
        gPlaysOfRoll.die2 = die2;
        gPlaysOfRoll.moverBackPoint = gMoverBackPoint;
        gPlaysOfRoll.menLeft = gMenLeftBeforePlay[1];
        gPlaysOfRoll.valid = true;
    }

    if (!fiveMen || (isSet(gContactPass) && isSet(gContactBreakable))) return;
    for (const FullPlay& play : full.plays) {
        if (!full.isLegal(play.used, play.pips)) continue;
        if (full.produced.count(play.board) != 0) continue;
        gHitInHomeBoard = kFalse;
        loadPlay(play, die1, die2);
        gMenLeft[1] = gMenLeftInPlay;
        takePlay(player, skill, personality, cubeValue);
        if (isSet(gContactPass) && isSet(gContactBreakable)) return;
    }
}

void assessTrailingInRace()
{
    const double moverPips = gMoverPips;
    const double rollsAhead = static_cast<double>(RollsAheadStart) + gDiceTotal / 8.17;
    gTrailingInRace = (-static_cast<double>(CpipAdvantageStart) - gDiceTotal > (moverPips + 200) / 200 * 10 - 11 ||
                       0.5 - (moverPips + 170) / 170 > rollsAhead)
                          ? -1
                          : 0;
}

void assessRace()
{
    gRaceWanted = kFalse;
    assessTrailingInRace();
    if (isSet(gRacePhase)) return;
    const double moverPips = gMoverPips;
    const double rollsAhead = static_cast<double>(RollsAheadStart) + gDiceTotal / 8.17;

    float threshold = std::max(static_cast<float>(moverPips / 50), 1.5f);
    if (rollsAhead > threshold) gRaceWanted = kTrue;

    if (isSet(gContactBreakable) && findBackMen() == kTrue && gMoverBackPoint - gOpponentBackPoint < 6) {
        int between = 0;
        for (int p = gOpponentBackPoint; p <= gMoverBackPoint - 1; ++p) {
            // The opponent's bar men stand at index 25.
            int count = p == 0 ? gAnalysisBoard[25] : gAnalysisBoard[p];
            if (count > 0) between += count;
        }
        if (between == 1) gRaceWanted = kTrue;
    }
}

[[gnu::hot]]
std::uint8_t findBackMen()
{
    // The outside men's rolls depend only on the position before the play, which stays the same for
    // every candidate of a move choice: they are worked out again only when that position changes.
    struct BackMen {
        bool taken = false;
        SignedBoard board;
        bool noMover = false;
        bool noOpponent = false;
        float h = 0.0f;
        double rollsHome = 0.0;   // the outside men's rolls, rounded
    };
    static BackMen kept;
    const SignedBoard& b = gBoardBeforePlay;
    if (!kept.taken || std::memcmp(kept.board.data(), b.data(), sizeof(std::int16_t) * SignedBoard::count) != 0) {
        kept.taken = true;
        kept.board = b;
        int rear = 0;
        kept.noMover = false;
        if (b[0] < 0) {
            rear = 25;
        } else {
            rear = -1;
            for (int p = 24; p >= 0; --p)
                if (b[p] < 0) {
                    rear = p;
                    break;
                }
            if (rear < 0) {
                kept.noMover = true;
                rear = 0;
            }
        }
        bool opponentFound = b[25] > 0;
        for (int p = 1; p <= 24 && !opponentFound; ++p)
            if (b[p] > 0) opponentFound = true;
        kept.noOpponent = !opponentFound;

        // The mover's bar men stand at index 0 but count as the rearmost point, 25.
        auto moverMen = [&](int p) {
            return p == 25 ? std::max(0, -static_cast<int>(b[0])) : std::max(0, -static_cast<int>(b[p]));
        };
        int weighted = 0;
        for (int p = 10; p <= rear; ++p) weighted += moverMen(p) * (p - 6);
        int nearHome = 0;
        for (int p = 7; p <= 9; ++p) nearHome += moverMen(p);
        float h = static_cast<float>(weighted / 8.33333);
        kept.h = h + 0.5f * static_cast<float>(nearHome);
        kept.rollsHome = std::nearbyint(static_cast<double>(kept.h) + 0.9 + 0.5);
    }
    if (kept.noMover) showPositionError("25");
    if (kept.noOpponent) showPositionError("26");

    const double a = kept.rollsHome;
    const double bRolls = std::nearbyint(static_cast<double>(gRemainingRolls[0]) - 1 + 0.9);
    return a >= bRolls ? kTrue : kFalse;
}
