// Whole games of the engine against itself, with an independent brute-force list of the legal plays to
// check every play chosen. Shared by the self-play tests and the self-play benchmarks.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "model/SignedBoard.h"

namespace selfplay {

using Position = std::array<std::int16_t, 26>;

inline Position toPosition(const SignedBoard& board)
{
    Position p{};
    for (int i = 0; i <= 25; ++i) p[static_cast<std::size_t>(i)] = board[i];
    return p;
}

inline SignedBoard toBoard(const Position& p)
{
    SignedBoard board;
    for (int i = 0; i <= 25; ++i) board[i] = p[static_cast<std::size_t>(i)];
    return board;
}

// The starting position for the side to move (its men negative, its bar at index 0).
inline Position startPosition()
{
    Position p{};
    p[24] = -2; p[13] = -5; p[8] = -3; p[6] = -5;
    p[1] = 2; p[12] = 5; p[17] = 3; p[19] = 5;
    return p;
}

// The same position seen by the other side.
inline Position turned(const Position& p)
{
    Position q{};
    for (int i = 0; i <= 25; ++i) q[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(-p[static_cast<std::size_t>(25 - i)]);
    return q;
}

inline int menOnBoard(const Position& p)
{
    int men = 0;
    for (int i = 0; i <= 24; ++i)
        if (p[static_cast<std::size_t>(i)] < 0) men -= p[static_cast<std::size_t>(i)];
    return men;
}

// Moves one man of the side to move by `die` from `from` (0 the bar); false when the rules forbid it.
inline bool moveMan(Position& p, int from, int die)
{
    auto at = [&p](int i) -> std::int16_t& { return p[static_cast<std::size_t>(i)]; };
    if (at(from) >= 0) return false;
    if (from != 0 && at(0) < 0) return false;   // men on the bar enter first
    const int to = from == 0 ? 25 - die : from - die;
    if (to >= 1) {
        if (at(to) >= 2) return false;
        at(from) = static_cast<std::int16_t>(at(from) + 1);
        if (at(to) == 1) {
            at(to) = 0;
            at(25) = static_cast<std::int16_t>(at(25) + 1);
        }
        at(to) = static_cast<std::int16_t>(at(to) - 1);
        return true;
    }
    for (int i = 7; i <= 24; ++i)
        if (at(i) < 0) return false;   // bearing off needs every man at home
    if (to < 0)
        for (int i = from + 1; i <= 6; ++i)
            if (at(i) < 0) return false;   // a larger die bears off from the highest point only
    at(from) = static_cast<std::int16_t>(at(from) + 1);
    return true;
}

struct Reached {
    Position position;
    int diceUsed;
    int diceSum;
};

inline void explore(const Position& p, std::vector<int>& dice, int used, int sum, std::vector<Reached>& out)
{
    bool moved = false;
    for (std::size_t k = 0; k < dice.size(); ++k) {
        if (k > 0 && dice[k] == dice[k - 1]) continue;
        const int die = dice[k];
        for (int from = 0; from <= 24; ++from) {
            Position next = p;
            if (!moveMan(next, from, die)) continue;
            moved = true;
            std::vector<int> rest = dice;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
            explore(next, rest, used + 1, sum + die, out);
        }
    }
    if (!moved) out.push_back({p, used, sum});
}

// Every position a legal play of the roll can reach: as many dice as possible, and of a single die the
// larger when either could be played.
inline std::vector<Position> legalResults(const Position& p, int die1, int die2)
{
    std::vector<int> dice = die1 == die2 ? std::vector<int>{die1, die1, die1, die1}
                                         : std::vector<int>{std::min(die1, die2), std::max(die1, die2)};
    std::vector<Reached> reached;
    explore(p, dice, 0, 0, reached);
    int mostDice = 0, mostPips = 0;
    for (const Reached& r : reached) mostDice = std::max(mostDice, r.diceUsed);
    for (const Reached& r : reached)
        if (r.diceUsed == mostDice) mostPips = std::max(mostPips, r.diceSum);
    std::vector<Position> results;
    for (const Reached& r : reached)
        if (r.diceUsed == mostDice && r.diceSum == mostPips) results.push_back(r.position);
    std::sort(results.begin(), results.end());
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return results;
}

// Plays a ranked play's steps (fromPoint 25 the bar, toPoint 27 off) on the position.
inline Position applyPlay(Position p, const BestMoveRec& play)
{
    auto at = [&p](int i) -> std::int16_t& { return p[static_cast<std::size_t>(i)]; };
    for (int s = 1; s <= play.diceUsed; ++s) {
        const BestMoveStepRec& step = play.steps[s];
        const int from = step.fromPoint == 25 ? 0 : step.fromPoint;
        at(from) = static_cast<std::int16_t>(at(from) + 1);
        if (step.toPoint == 27) continue;
        if (at(step.toPoint) == 1) {
            at(step.toPoint) = 0;
            at(25) = static_cast<std::int16_t>(at(25) + 1);
        }
        at(step.toPoint) = static_cast<std::int16_t>(at(step.toPoint) - 1);
    }
    return p;
}

struct Setup {
    std::uint32_t seed = 1;
    std::array<std::int16_t, 2> skill{5, 5};
    std::array<std::int16_t, 2> personality{2, 2};
    std::int16_t cubeValue = 1;
    std::int16_t cubeOwner = 2;
    bool checkLegality = true;
    int turnLimit = 2000;
};

struct Result {
    int winner = -1;           // side that bore off all 15 men, -1 none within the turn limit
    int turns = 0;
    std::uint64_t fingerprint = 1469598103934665603ull;   // of every play chosen, in order
    std::string fault;         // the first illegal play, empty when every play was legal
};

inline void mix(std::uint64_t& h, std::int64_t v)
{
    h ^= static_cast<std::uint64_t>(v);
    h *= 1099511628211ull;
}

// One game from the starting position; side 0 moves first. The dice come from the seed alone.
inline Result playGame(const Setup& setup)
{
    std::mt19937 dice(setup.seed);
    std::uniform_int_distribution<int> die(1, 6);
    Result result;
    Position position = startPosition();
    int side = 0;
    bool opening = true;
    for (result.turns = 0; result.turns < setup.turnLimit; ++result.turns) {
        int die1 = die(dice), die2 = die(dice);
        while (opening && die1 == die2) {
            die1 = die(dice);
            die2 = die(dice);
        }
        EngineStateRec state;
        state.cubeValue = setup.cubeValue;
        state.cubeOwner = setup.cubeOwner;
        state.die1 = static_cast<std::int16_t>(die1);
        state.die2 = static_cast<std::int16_t>(die2);
        state.firstMove = opening ? -1 : 0;
        const SignedBoard board = toBoard(position);
        makeComputerDecision(engine::_engineMove, board, state, static_cast<std::int16_t>(side), 0,
                             setup.skill[static_cast<std::size_t>(side)],
                             setup.personality[static_cast<std::size_t>(side)]);
        const BestMoveRec& play = bestMoves[0];
        Position next = position;
        if (holdsPlay(play)) next = applyPlay(position, play);
        mix(result.fingerprint, die1 * 8 + die2);
        for (int i = 0; i <= 25; ++i) mix(result.fingerprint, next[static_cast<std::size_t>(i)]);
        if (setup.checkLegality && result.fault.empty()) {
            const std::vector<Position> legal = legalResults(position, die1, die2);
            const bool none = legal.size() == 1 && legal.front() == position;
            const bool ok = holdsPlay(play) ? std::binary_search(legal.begin(), legal.end(), next) : none;
            if (!ok)
                result.fault = "turn " + std::to_string(result.turns) + " roll " + std::to_string(die1) + "-" +
                               std::to_string(die2) + (holdsPlay(play) ? ": an illegal play" : ": no play chosen");
        }
        opening = false;
        if (menOnBoard(next) == 0) {
            result.winner = side;
            ++result.turns;
            return result;
        }
        position = turned(next);
        side = 1 - side;
    }
    return result;
}

} // namespace selfplay
