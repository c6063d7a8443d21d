// Whole games of the engine against itself, every chosen play checked against the brute-force reference
// of the legal plays. Shared by the self-play tests and the self-play benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "model/SignedBoard.h"
#include "tests/engine/ReferencePlays.h"

namespace selfplay {

using bgtest::Position;
using bgtest::startPosition;
using bgtest::toBoard;

// The same position seen by the other side.
inline Position turned(const Position& p)
{
    Position q{};
    for (int i = 0; i <= 25; ++i) q[static_cast<std::size_t>(i)] = -p[static_cast<std::size_t>(25 - i)];
    return q;
}

inline int menOnBoard(const Position& p)
{
    int men = 0;
    for (int i = 0; i <= 24; ++i)
        if (p[static_cast<std::size_t>(i)] < 0) men -= p[static_cast<std::size_t>(i)];
    return men;
}

// Plays a ranked play's steps (fromPoint 25 the bar, toPoint 27 off) on the position.
inline Position applyPlay(Position p, const BestMoveRec& play)
{
    auto at = [&p](int i) -> int& { return p[static_cast<std::size_t>(i)]; };
    for (int s = 1; s <= play.diceUsed; ++s) {
        const BestMoveStepRec& step = play.steps[s];
        const int from = step.fromPoint == 25 ? 0 : step.fromPoint;
        ++at(from);
        if (step.toPoint == 27) continue;
        if (at(step.toPoint) == 1) {
            at(step.toPoint) = 0;
            ++at(25);
        }
        --at(step.toPoint);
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

// Called after every decision of playGame, while the tables hold its answer (tests that watch them).
inline std::function<void()> gAfterDecision;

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
        if (gAfterDecision) gAfterDecision();
        const BestMoveRec& play = bestMoves[0];
        Position next = position;
        if (holdsPlay(play)) next = applyPlay(position, play);
        mix(result.fingerprint, die1 * 8 + die2);
        for (int i = 0; i <= 25; ++i) mix(result.fingerprint, next[static_cast<std::size_t>(i)]);
        if (setup.checkLegality && result.fault.empty()) {
            int pips = 0;
            const std::set<Position> legal = bgtest::referencePlays(position, die1, die2, false, pips);
            const bool ok = holdsPlay(play) ? legal.count(next) == 1 : legal.empty();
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
