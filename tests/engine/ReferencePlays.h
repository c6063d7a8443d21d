// An independent reference for the legal plays of a roll, and random positions to feed it, shared by the
// engine's tests and benchmarks.
#pragma once

#include <array>
#include <random>
#include <set>
#include <vector>

#include "model/SignedBoard.h"

namespace bgtest {

using Position = std::array<int, 26>;

// ---- An independent reference: every order of every die, level by level ----

// Plays one die for the negative side from `from` (0 the bar); false when the rules forbid it.
inline bool referenceMove(Position& b, int from, int die, bool fiveMen)
{
    if (b[from] >= 0) return false;
    if (from != 0 && b[0] < 0) return false;  // men on the bar enter first
    int to = (from == 0 ? 25 : from) - die;
    if (to >= 1) {
        if (b[to] >= 2) return false;
        if (fiveMen && b[to] <= -5) return false;
        if (b[to] == 1) {
            b[to] = 0;
            b[25] += 1;
        }
        b[to] -= 1;
    } else {
        for (int p = 7; p <= 24; ++p)
            if (b[p] < 0) return false;
        if (to < 0)
            for (int p = from + 1; p <= 6; ++p)
                if (b[p] < 0) return false;
    }
    b[from] += 1;
    return true;
}

// The legal plays' resulting positions; `pips` receives the pips every legal play uses.
inline std::set<Position> referencePlays(const Position& start, int d1, int d2, bool fiveMen, int& pipsOut)
{
    std::vector<std::vector<int>> orders;
    if (d1 == d2)
        orders = {{d1, d1, d1, d1}};
    else
        orders = {{d1, d2}, {d2, d1}};
    // For every order, the positions after each number of dice played.
    int bestUsed = 0, bestPips = 0;
    std::set<Position> best;
    for (const auto& order : orders) {
        std::set<Position> level = {start};
        for (int used = 1; used <= static_cast<int>(order.size()); ++used) {
            std::set<Position> next;
            for (const Position& b : level)
                for (int from = 0; from <= 24; ++from) {
                    Position n = b;
                    if (referenceMove(n, from, order[used - 1], fiveMen)) next.insert(n);
                }
            if (next.empty()) break;
            int pips = 0;
            for (int k = 0; k < used; ++k) pips += order[k];
            if (used > bestUsed || (used == bestUsed && pips > bestPips)) {
                bestUsed = used;
                bestPips = pips;
                best.clear();
            }
            if (used == bestUsed && pips == bestPips) best.insert(next.begin(), next.end());
            level = std::move(next);
        }
    }
    pipsOut = bestPips;
    return best;
}

inline Position toPosition(const SignedBoard& b)
{
    Position p{};
    for (int i = 0; i <= 25; ++i) p[i] = b[i];
    return p;
}

// ---- Random positions of several kinds ----

enum class Kind { middleGame, bar, bearOff, blocked };

inline Position randomPosition(std::mt19937& rng, Kind kind)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Position b{};
    int moverMen = kind == Kind::bearOff ? pick(1, 15) : pick(8, 15);
    int oppMen = pick(6, 15);
    // The opponent first, so that blocks can be built.
    for (int i = 0; i < oppMen; ++i) {
        int p;
        if (kind == Kind::blocked || kind == Kind::bar)
            p = pick(0, 3) == 0 ? pick(1, 24) : pick(13, 24);
        else
            p = pick(1, 24);
        if (pick(0, 19) == 0) p = 25;  // on its bar
        b[p] += 1;
    }
    for (int i = 0; i < moverMen; ++i) {
        for (int tries = 0; tries < 50; ++tries) {
            int p;
            switch (kind) {
            case Kind::bearOff: p = pick(0, 9) == 0 ? pick(7, 12) : pick(1, 6); break;
            case Kind::bar: p = pick(0, 2) == 0 ? 0 : pick(1, 24); break;
            case Kind::blocked: p = pick(0, 6) == 0 ? 0 : pick(1, 24); break;
            default: p = pick(0, 15) == 0 ? 0 : pick(1, 24); break;
            }
            if (p != 0 && b[p] > 0) continue;
            b[p] -= 1;
            break;
        }
    }
    return b;
}

// The starting position for the side to move (its men negative, its bar at index 0).
inline Position startPosition()
{
    Position p{};
    p[24] = -2;
    p[13] = -5;
    p[8] = -3;
    p[6] = -5;
    p[1] = 2;
    p[12] = 5;
    p[17] = 3;
    p[19] = 5;
    return p;
}

inline SignedBoard toBoard(const Position& p)
{
    SignedBoard b;
    for (int i = 0; i <= 25; ++i) b[i] = static_cast<std::int16_t>(p[i]);
    return b;
}

} // namespace bgtest
