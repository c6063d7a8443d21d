// The possible-move lists: for every place of the side to move, the places a man there could reach with
// the unused dice, which the board lights up. A display aid of its own; the drop is judged by the rules.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

// One candidate destination of the place being computed.
struct CandidateMoveRec {
    std::int16_t destination = 0;
    std::int16_t source = 0;
    std::int16_t dieValue = 0;
    Flag offBoard = kFalse;      // the destination is not a point 1..24
};

namespace possible {
inline constexpr std::int16_t _maxDestinations = 6;
} // namespace possible

// Scratch table of one computation, entries 1..5 used.
extern platform::BoundedArray<CandidateMoveRec, 0, 5> gCandidateMoves;

// Recomputes the lists of places 1..25 for the side to move (when the setting asks for them) and clears
// their shown flags and the mover's tray's.
void computePossibleMoves();
void addPointDestination(int place, int destination);
// Erases the lights of the place's destinations and empties its list.
void clearPointDestinations(int place);
void clearPossibleMoves();
// Flags the destinations of the place as shown; draws nothing.
void markPossibleMoves(int place);
// Erases the light of every destination of the place.
void unmarkPossibleMoves(int place);

void resetPossibleMovesRecords();
