// Every legal play of a roll found by walking every order of the checker moves. With five men per point
// the odometer's order misses plays that first vacate a full point and then refill it; under that rule
// the search takes these plays from here as well.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/Flags.h"
#include "model/SignedBoard.h"
#include "platform/core/BoundedArray.h"

struct FullPlay {
    SignedBoard board;
    platform::BoundedArray<std::int16_t, 0, 4> from;
    platform::BoundedArray<std::int16_t, 0, 4> dice;
    platform::BoundedArray<std::uint8_t, 0, 4> hit;
    std::int16_t used = 0;
    std::int16_t pips = 0;
    std::int16_t menLeft = 0;
    Flag hitInHome = kFalse;
    std::int16_t firstHit = 0;
};

struct BoardHash {
    std::size_t operator()(const SignedBoard& b) const
    {
        std::size_t h = 1469598103934665603ull;
        for (std::int16_t v : b) h = (h ^ static_cast<std::uint16_t>(v)) * 1099511628211ull;
        return h;
    }
};

struct EveryLegalPlay {
    std::vector<FullPlay> plays;   // one per resulting position, in the order first met
    std::unordered_set<SignedBoard, BoardHash> found;
    // Boards already reached after a number of checker moves in one dice order: no need to go on twice.
    std::array<std::unordered_set<SignedBoard, BoardHash>, 5> visited;
    std::int16_t maxUsed = 0;
    std::int16_t maxPips = 0;
    std::unordered_set<SignedBoard, BoardHash> produced;  // positions the odometer has already given

    // A play of the roll is legal when it uses the most dice and, with them, the most pips.
    bool isLegal(int used, int pips) const { return used == maxUsed && pips == maxPips; }
};

// Every legal play from gEngineBoard under the five-men rule, one per resulting position.
void collectEveryPlay(EveryLegalPlay& s, std::int16_t die1, std::int16_t die2);
// Puts a play into the generator's candidate-play globals and onto gAnalysisBoard.
void loadPlay(const FullPlay& play, std::int16_t die1, std::int16_t die2);
