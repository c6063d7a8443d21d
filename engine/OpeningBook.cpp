/*
 * Keeps a table of fixed plays for the opening rolls and puts the matching one among the searched
 * moves. Initialization copies the compact list into gOpeningBook and then checks it, which must
 * happen before a play is asked for. A request on the start position picks a cell by variant, low
 * die and high die, unpacks it into the shared gMoveFrom, gMoveDice and gMoveHit arrays, and
 * inserts it into both best-move tables. It overwrites the search's current play, so it belongs
 * after the scoring pass, whose start clears those tables.
 */
#include "engine/OpeningBook.h"

#include <string>

#include "engine/BestMoves.h"
#include "engine/EngineRecords.h"
#include "model/GameState.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"

platform::BoundedArray<platform::BoundedArray<platform::BoundedArray<OpeningBookCell, 1, 6>, 1, 6>, 0, 1>
    gOpeningBook;

namespace {

// Each play is from, to, from, to. For a double, each pair stands for two men, so 3-3 as 13, 10,
// 8, 5 moves two men 13/10 and two men 8/5. Where both variants are equal, the draw makes no
// difference.
struct BookLine {
    int low, high;
    std::int16_t main[4];
    std::int16_t alternative[4];  // all 0: no second variant
};

constexpr BookLine kBook[] = {
    {1, 1, {8, 7, 6, 5}, {}},
    {1, 2, {13, 11, 6, 5}, {24, 23, 13, 11}},
    {1, 3, {8, 5, 6, 5}, {8, 5, 6, 5}},
    {1, 4, {24, 23, 13, 9}, {13, 9, 6, 5}},
    {1, 5, {24, 23, 13, 8}, {13, 8, 6, 5}},
    {1, 6, {13, 7, 8, 7}, {13, 7, 8, 7}},
    {2, 2, {13, 11, 6, 4}, {}},
    {2, 3, {24, 21, 13, 11}, {13, 10, 13, 11}},
    {2, 4, {8, 4, 6, 4}, {8, 4, 6, 4}},
    {2, 5, {24, 22, 13, 8}, {13, 8, 13, 11}},
    {2, 6, {24, 18, 13, 11}, {24, 18, 13, 11}},
    {3, 3, {13, 10, 8, 5}, {}},
    {3, 4, {13, 9, 13, 10}, {24, 20, 13, 10}},
    {3, 5, {8, 3, 6, 3}, {8, 3, 6, 3}},
    {3, 6, {24, 18, 13, 10}, {24, 18, 13, 10}},
    {4, 4, {13, 9, 9, 5}, {}},
    {4, 5, {24, 20, 13, 8}, {13, 8, 13, 9}},
    {4, 6, {24, 18, 13, 9}, {8, 2, 6, 2}},
    {5, 5, {13, 8, 8, 3}, {}},
    {5, 6, {24, 18, 18, 13}, {24, 18, 18, 13}},
    {6, 6, {24, 18, 13, 7}, {}},
};

// The mover's start position in the engine's numbering, the other side positive.
bool isStartPosition(const SignedBoard& b)
{
    // The sides mirror each other through 25 - p: the mover's 24, 13, 8 and 6 answer to the
    // opponent's 1, 12, 17 and 19.
    SignedBoard start;
    start[24] = -2;
    start[13] = -5;
    start[8] = -3;
    start[6] = -5;
    start[1] = 2;
    start[12] = 5;
    start[17] = 3;
    start[19] = 5;
    return b == start;
}

void report(const char* text, int variant, int low, int high)
{
    std::string message = std::string(text) + platform::numToString(variant) + platform::numToString(low) + "-" +
                          platform::numToString(high);
    showInformationMessage(message);
}

void loadBookPlay(const OpeningBookCell& cell, bool doubles, std::int16_t die)
{
    // Both men of the first pair move before the second pair: at 4-4 the from-points are 13, 13,
    // 9, 9, so the men reach point 9 before two leave it.
    if (doubles) {
        gMoveFrom[1] = cell[0];
        gMoveFrom[2] = cell[0];
        gMoveFrom[3] = cell[2];
        gMoveFrom[4] = cell[2];
        for (int k = 1; k <= 4; ++k) gMoveDice[k] = die;
    } else {
        gMoveFrom[1] = cell[0];
        // The dice come from the distances, so they follow the order of the play and not of the
        // roll: 13/11 6/5 gives 2 then 1, even when the roll came as 1, 2.
        gMoveDice[1] = static_cast<std::int16_t>(cell[0] - cell[1]);
        gMoveFrom[2] = cell[2];
        gMoveDice[2] = static_cast<std::int16_t>(cell[2] - cell[3]);
        gMoveFrom[3] = gMoveFrom[4] = 0;
        gMoveDice[3] = gMoveDice[4] = 0;
    }
    // No opening play hits.
    gMoveHit.fill(kFalse);
}

void offerBookPlay(float score, std::int16_t dice, std::int16_t pips)
{
    gPlayPips = pips;
    gCandidateMove.pipsPlayed = pips;
    gCandidateMove.totalScore = score;
    gCandidateMove.diceUsed = dice;
    gPlayDiceUsed = dice;
    insertBestMove(bestMovesDisplay, gCandidateMove, gMoveFrom, gMoveDice, gMoveHit, gMoveDice[1], gMoveDice[2]);
    insertBestMove(bestMoves, gCandidateMove, gMoveFrom, gMoveDice, gMoveHit, gMoveDice[1], gMoveDice[2]);
}

} // namespace

void initOpeningMoves()
{
    // The list holds only cells with low <= high, so the rest must be 0 for the check to skip
    // them.
    for (auto& variant : gOpeningBook)
        for (auto& low : variant)
            for (auto& cell : low) cell.fill(0);
    for (const BookLine& line : kBook) {
        for (int i = 0; i < 4; ++i) {
            gOpeningBook[0][line.low][line.high][i] = line.main[i];
            gOpeningBook[1][line.low][line.high][i] = line.alternative[i];
        }
    }
    checkOpeningMoves();
}

void checkOpeningMoves()
{
    for (int v = 0; v <= 1; ++v) {
        for (int low = 1; low <= 6; ++low) {
            for (int high = 1; high <= 6; ++high) {
                const OpeningBookCell& c = gOpeningBook[v][low][high];
                if (c[0] <= 0) continue;
                const int first = c[0] - c[1];
                const int second = c[2] - c[3];
                if (first != low && first != high) report("opening moves table not correct for", v, low, high);
                if (second != low && second != high) report("opening moves table not correct for", v, low, high);
                // Catches one die used twice: two moves of 1 for a roll of 1-2 pass both tests
                // above, but sum to 2 instead of 3.
                if (first + second != low + high) report("something is wrong with", v, low, high);
                if (c[0] < c[2]) report("moves out of sequence", v, low, high);
                // From one point the longer move comes first, as in 13/10 13/11.
                if (c[0] == c[2] && c[1] > c[3]) report("moves out of sequence", v, low, high);
            }
        }
    }
}

void insertBookOpening(std::uint8_t adviceMode, std::int16_t die1, std::int16_t die2)
{
    // 5-6 is the only roll with this sum; its book play ends on point 13, which already holds five
    // men, and would make a sixth.
    if (isSet(gRules.fiveMenPerPoint) && die1 + die2 == 11) return;
    // The book's plays are legal only from the starting position (a set-up board may differ).
    if (!isStartPosition(gEngineBoard)) return;

    // The draw is stored with the game, so asking again while the flag is set gives the same
    // variant.
    if (!isSet(gGame.bookDrawMade)) {
        gGame.bookDraw = static_cast<std::int16_t>(platform::randomInRange(1, 4));
        gGame.bookDrawMade = kTrue;
    }
    const bool advice = isSet(adviceMode);
    const bool doubles = die1 == die2;
    int variant = gGame.bookDraw == 4 ? 1 : 0;
    // Doubles have no second variant, and advice offers the alternative separately below.
    if (advice || doubles) variant = 0;
    const int low = die1 < die2 ? die1 : die2;
    const int high = die1 < die2 ? die2 : die1;
    const std::int16_t dice = doubles ? 4 : 2;
    // A double plays four dice: 3-3 gives 2 * 6 = 12 pips.
    const std::int16_t pips = static_cast<std::int16_t>(doubles ? 2 * (die1 + die2) : die1 + die2);

    loadBookPlay(gOpeningBook[variant][low][high], doubles, die1);
    offerBookPlay(99.0f, dice, pips);

    if (!advice || doubles) return;
    const OpeningBookCell& main = gOpeningBook[0][low][high];
    const OpeningBookCell& alternative = gOpeningBook[1][low][high];
    // Only from-points are compared, which suffices while lines that share them are equal
    // throughout; an alternative differing just in its landing points would be dropped here.
    if (alternative[0] == main[0] && alternative[2] == main[2]) return;
    loadBookPlay(alternative, false, die1);
    offerBookPlay(98.0f, dice, pips);
}
