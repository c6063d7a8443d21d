/*
 * Finds the plays of a roll by recursive search on copies of the board and loads a chosen one into
 * the engine's globals. On a board, negative counts are the mover's men and positive ones the
 * opponent's; index 0 is the mover's bar and 25 the opponent's. collectEveryPlay runs walk for
 * each dice order, tryMove applies one die, and record keeps one play per final position.
 */
#include "engine/EveryLegalPlay.h"

#include <algorithm>

#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"

namespace {

bool holdsMoverAbove6(const SignedBoard& b)
{
    if (b[0] < 0) return true;
    for (int p = 7; p <= 24; ++p)
        if (b[p] < 0) return true;
    return false;
}

// Plays the die from `from` (26 the bar) when legal under the five-men rule; false when not.
bool tryMove(SignedBoard& b, int from, int die, FullPlay& play, int step)
{
    const int start = from == engine::_barEntry ? 25 : from;
    const int to = start - die;
    if (to >= 1) {
        // Blocked by two or more opposing men, or by five of the mover's own already there. All
        // refusals come before the first change to the board.
        if (b[to] >= 2 || b[to] <= -5) return false;
        if (b[to] == 1) {
            b[to] = 0;
            ++b[25];
            play.hit[step] = kTrue;
            if (from != engine::_barEntry && to < 7) play.hitInHome = kTrue;
            if (play.firstHit == 0) play.firstHit = static_cast<std::int16_t>(to);
        }
        --b[to];
    } else {
        if (holdsMoverAbove6(b)) return false;
        // A die larger than needed bears off only from the rearmost point: a 5 from point 3 fails
        // while a man stands on 4, 5 or 6.
        if (to < 0)
            for (int p = from + 1; p <= 6; ++p)
                if (b[p] < 0) return false;
        --play.menLeft;
    }
    if (from == engine::_barEntry)
        ++b[0];
    else
        ++b[from];
    play.from[step] = static_cast<std::int16_t>(from);
    play.dice[step] = static_cast<std::int16_t>(die);
    play.pips = static_cast<std::int16_t>(play.pips + die);
    return true;
}

void record(EveryLegalPlay& s, const FullPlay& play)
{
    if (s.found.insert(play.board).second) s.plays.push_back(play);
}

void walk(EveryLegalPlay& s, const SignedBoard& b, const int* dice, int count, int step, FullPlay play)
{
    bool any = false;
    if (step <= count) {
        const int die = dice[step - 1];
        if (b[0] < 0) {
            SignedBoard next = b;
            FullPlay p = play;
            if (tryMove(next, engine::_barEntry, die, p, step)) {
                p.used = static_cast<std::int16_t>(step);
                any = true;
                // Same board at the same step means the same dice remain, so the first route
                // stands for all.
                if (s.visited[step].insert(next).second) walk(s, next, dice, count, step + 1, p);
            }
        } else {
            for (int from = 24; from >= 1; --from) {
                if (b[from] >= 0) continue;
                SignedBoard next = b;
                FullPlay p = play;
                if (!tryMove(next, from, die, p, step)) continue;
                p.used = static_cast<std::int16_t>(step);
                any = true;
                if (s.visited[step].insert(next).second) walk(s, next, dice, count, step + 1, p);
            }
        }
    }
    // Reached when the dice run out or none can move; a roll with no move records nothing.
    if (!any && play.used > 0) {
        play.board = b;
        record(s, play);
    }
}

} // namespace

void collectEveryPlay(EveryLegalPlay& s, std::int16_t die1, std::int16_t die2)
{
    s = {};
    FullPlay start;
    start.menLeft = gMenLeftBeforePlay[1];
    if (die1 == die2) {
        const int dice[4] = {die1, die1, die1, die1};
        walk(s, gEngineBoard, dice, 4, 1, start);
    } else {
        const int first[2] = {die1, die2};
        const int second[2] = {die2, die1};
        walk(s, gEngineBoard, first, 2, 1, start);
        // The remaining die differs in the other order, so boards seen earlier must be walked
        // again. The found set stays, to drop duplicate results.
        for (auto& v : s.visited) v.clear();
        walk(s, gEngineBoard, second, 2, 1, start);
    }
    for (const FullPlay& p : s.plays) s.maxUsed = std::max(s.maxUsed, p.used);
    // Needs the final maxUsed, hence a second loop. If only one die of 6-1 can be played, the 6
    // wins.
    for (const FullPlay& p : s.plays)
        if (p.used == s.maxUsed) s.maxPips = std::max(s.maxPips, p.pips);
}

void loadPlay(const FullPlay& play, std::int16_t die1, std::int16_t die2)
{
    gAnalysisBoard = play.board;
    for (int k = 1; k <= 4; ++k) {
        // Unused steps are zeroed so nothing remains from a longer play.
        gMoveFrom[k] = k <= play.used ? play.from[k] : 0;
        gMoveDice[k] = k <= play.used ? play.dice[k] : 0;
        gMoveHit[k] = k <= play.used ? play.hit[k] : kFalse;
    }
    gPlayDiceUsed = play.used;
    gPlayPips = play.pips;
    gSecondDiceOrder = (die1 != die2 && play.dice[1] != die1) ? 1 : 0;
    gOpponentBarCount = play.board[25];
    gMenLeftInPlay = play.menLeft;
    gHitInHomeBoard = play.hitInHome;
    if (isSet(gMeasurePass) && gFirstHitPoint == 0) gFirstHitPoint = play.firstHit;
}
